/*
 * Builds the view and projection matrices, keeps the attached command buffers and renders cube
 * faces. Matrices set by hand take precedence over computed ones, and RenderToCubemap uses that
 * same override to turn the view for each face without moving the transform. Attached buffers are
 * stored in the order they were added and sorted by event when asked for.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"

// A camera's matrices, its command buffers and cube renders.
namespace engine::render {
namespace {

// Zero stays zero, so a clip plane with no x or y part picks the middle of that axis in
// CalculateObliqueMatrix.
float Sign(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

// Face n looks along +X, -X, +Y, -Y, +Z, -Z, with the engine's up vectors for cube faces.
Quaternion FaceRotation(int face) {
  static const Vector3 forward[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  static const Vector3 up[6] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};
  return Quaternion::LookRotation(forward[face], up[face]);
}

}  // namespace

// Both branches map view z = -near to -1 and z = -far to +1 after the divide by w. The near and
// far planes must differ, as their difference is a divisor.
Matrix4x4 Camera::projectionMatrix() const {
  if (hasProjection_) return projection_;
  Matrix4x4 p = Matrix4x4::zero();
  const float n = nearClipPlane, f = farClipPlane, a = aspect();
  if (orthographic) {
    // A zero size would divide by zero below. With size 5 and aspect 2, x = 10 lands on the right
    // edge, 1.
    const float size = orthographicSize == 0 ? 1e-6f : orthographicSize;
    p(0, 0) = 1 / (size * a);
    p(1, 1) = 1 / size;
    p(2, 2) = -2 / (f - n);
    p(2, 3) = -(f + n) / (f - n);
    p(3, 3) = 1;
    return p;
  }
  // The cotangent of half the field of view, converted to radians: 90 degrees gives 1, and
  // narrower angles give more magnification.
  const float cot = 1 / std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f);
  p(0, 0) = cot / a;
  p(1, 1) = cot;
  p(2, 2) = (f + n) / (n - f);
  p(2, 3) = 2 * f * n / (n - f);
  // Makes w the distance in front of the camera, since the view looks down -z.
  p(3, 2) = -1;
  return p;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  if (hasView_) return view_;
  const Transform* t = transform();
  // Scale is fixed at 1 so that a scaled object does not stretch the view.
  Matrix4x4 world = Matrix4x4::TRS(t->position(), t->rotation(), {1, 1, 1});
  // The transform looks along +z and view space along -z, so z is flipped after the world is
  // brought into the camera's frame.
  return Matrix4x4::Scale({1, 1, -1}) * world.inverse();
}

// Replaces the depth row so that points on the clip plane get z = -w, the near limit. The plane is
// scaled until its product with the far corner is 2; that corner has w = 1, so its new depth is 2
// - 1 = 1 and it stays on the far limit.
Matrix4x4 Camera::CalculateObliqueMatrix(const Vector4& clipPlane) const {
  Matrix4x4 p = projectionMatrix();
  const Vector4 corner = p.inverse() * Vector4(Sign(clipPlane.x), Sign(clipPlane.y), 1, 1);
  const float dot = clipPlane.x * corner.x + clipPlane.y * corner.y + clipPlane.z * corner.z + clipPlane.w * corner.w;
  // A plane passing through the corner cannot be scaled this way; the ordinary projection is
  // returned.
  if (std::fabs(dot) < 1e-12f) return p;
  const float k = 2 / dot;
  const Vector4 c(clipPlane.x * k, clipPlane.y * k, clipPlane.z * k, clipPlane.w * k);
  // Read from the matrix because it differs by projection: (0, 0, -1, 0) for perspective and (0,
  // 0, 0, 1) for orthographic.
  const Vector4 row3 = p.GetRow(3);
  p.SetRow(2, Vector4(c.x - row3.x, c.y - row3.y, c.z - row3.z, c.w - row3.w));
  return p;
}

// A null buffer is ignored, so the list never holds one.
void Camera::AddCommandBuffer(CameraEvent event, CommandBufferRef buffer) {
  if (buffer) buffers_.emplace_back(event, std::move(buffer));
}

// Removes every copy attached at this event; the same buffer at other events stays.
void Camera::RemoveCommandBuffer(CameraEvent event, const CommandBufferRef& buffer) {
  std::erase_if(buffers_, [&](const auto& b) { return b.first == event && b.second == buffer; });
}

void Camera::RemoveCommandBuffers(CameraEvent event) {
  std::erase_if(buffers_, [&](const auto& b) { return b.first == event; });
}

std::vector<CommandBufferRef> Camera::GetCommandBuffers(CameraEvent event) const {
  std::vector<CommandBufferRef> found;
  for (const auto& [e, buffer] : buffers_)
    if (e == event) found.push_back(buffer);
  return found;
}

std::vector<std::pair<CameraEvent, CommandBufferRef>> Camera::commandBuffers() const {
  // Spelled out because the enum's values do not follow the frame: BeforeSkybox is 12 yet runs
  // ahead of BeforeForwardAlpha, which is 10. Buffers at one event keep the order they were added.
  static constexpr CameraEvent order[] = {CameraEvent::BeforeForwardOpaque, CameraEvent::AfterForwardOpaque,
                                          CameraEvent::BeforeSkybox,        CameraEvent::AfterSkybox,
                                          CameraEvent::BeforeForwardAlpha,  CameraEvent::AfterForwardAlpha,
                                          CameraEvent::BeforeImageEffects,  CameraEvent::AfterImageEffects,
                                          CameraEvent::AfterEverything};
  std::vector<std::pair<CameraEvent, CommandBufferRef>> sorted;
  for (CameraEvent event : order)
    for (const auto& b : buffers_)
      if (b.first == event) sorted.push_back(b);
  return sorted;
}

bool Camera::RenderToCubemap(const RenderTextureRef& cube, int faceMask) {
  if (!cube || cube->dimension != TextureDimension::Cube) return false;
  RenderTextureRef previous = target_;
  // The flag is saved along with the matrix, so a camera that followed its transform does so again
  // afterwards.
  const bool hadView = hasView_;
  const Matrix4x4 previousView = view_;
  const Vector3 position = transform()->position();
  // Also makes pixelWidth, pixelHeight and aspect answer for the cube during the face renders.
  target_ = cube;
  for (int face = 0; face < 6; ++face) {
    // A mask of 5 has bits 0 and 2 set and renders +X and +Y. A mask of 0 renders nothing but
    // still returns true.
    if (!(faceMask & (1 << face))) continue;
    view_ = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(position, FaceRotation(face), {1, 1, 1}).inverse();
    hasView_ = true;
    FrameRenderer::RenderFace(*this, face);
  }
  target_ = std::move(previous);
  view_ = previousView;
  hasView_ = hadView;
  return true;
}

}  // namespace engine::render
