/*
 * Tracks the enabled cameras in one shared list and answers lookups, pixel sizes and screen
 * projections. OnEnable and OnDisable maintain that list in enabling order, main takes the first
 * tagged camera from it, and AllCameras copies and sorts it by depth. Sizes come from the camera's
 * target or, without one, from the shared screen size.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderPipelineManager.h"

namespace engine::render {
namespace {

struct ScreenSize {
  int width = 1920, height = 1080;
};
ScreenSize& Screen() {
  static ScreenSize s;
  return s;
}
// The enabled cameras, so finding the main one (asked every frame) never walks the scene.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

// A reset also empties the list, so a camera that outlives it is not found again until its next
// OnEnable.
const bool registered = OnReset([] {
  Screen() = ScreenSize{};
  Enabled().clear();
});

}  // namespace

Camera* Camera::main() {
  for (Camera* c : Enabled())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras;
  AllCameras(cameras);
  return cameras;
}

// Sorts a copy, so the shared list keeps its enabling order for main. The strict comparison leaves
// equal depths alone: A, B, C with depths 1, 0, 0 come out as B, C, A.
void Camera::AllCameras(std::vector<Camera*>& into) {
  into = Enabled();
  // Insertion sort: stable without the temporary buffer a stable sort asks for, and there are
  // only a few cameras.
  for (size_t i = 1; i < into.size(); ++i)
    for (size_t j = i; j > 0 && into[j]->depth < into[j - 1]->depth; --j) std::swap(into[j], into[j - 1]);
}

void Camera::OnEnable() {
  Enabled().push_back(this);
  RenderPipelineManager::EnsureInLoop();
}

// The list holds raw pointers, so this must run before the camera is destroyed.
void Camera::OnDisable() { std::erase(Enabled(), this); }

void Camera::SetScreenSize(int width, int height) { Screen() = {width, height}; }

int Camera::pixelWidth() const { return target_ ? target_->width() : Screen().width; }
int Camera::pixelHeight() const { return target_ ? target_->height() : Screen().height; }

// A zero height counts as one pixel, which avoids a division by zero.
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(pixelHeight(), 1)); }

FrameRecord Camera::Render() { return FrameRenderer::Render(*this); }

// Divides the local position by the view's half extents at that depth, giving -1..1 across the
// image, then maps that to pixels. With a 60 degree field of view, a point 10 ahead and 5.77 up
// gives ny = 1, the top edge.
Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 local = transform()->InverseTransformPoint(world);
  float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  float depth = local.z;
  // A point in the camera's own plane has no projection; the image centre stands in for it.
  if (std::fabs(depth) < 1e-6f) return {w * 0.5f, h * 0.5f, depth};
  float halfHeight = std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f);
  float aspect = w / h;
  float nx = local.x / (depth * halfHeight * aspect), ny = local.y / (depth * halfHeight);
  return {(nx + 1) * 0.5f * w, (ny + 1) * 0.5f * h, depth};
}

}  // namespace engine::render
