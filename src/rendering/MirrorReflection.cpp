/*
 * Draws a mirror's texture just before a camera draws the surface. The handler set in OnEnable
 * filters cameras and calls OnWillRenderObject, which fetches or builds the companion, copies the
 * viewing camera's settings, reflects its view and renders. All companions of a mirror share one
 * texture, so its content belongs to the camera handled last. A flag shared by all mirrors keeps
 * these renders from nesting, and OnDisable releases the texture and the companions.
 */
#include "rendering/MirrorReflection.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FlareLayer.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialTextures.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPipelineManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/Skybox.h"

using namespace engine::render;
using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

namespace {

// One flag for all mirrors, not one per instance: two mirrors facing each other would otherwise
// trigger each other without end.
bool insideRendering = false;
const bool registered = engine::OnReset([] { insideRendering = false; });

const int kReflectionTex = Material::PropertyToID("_ReflectionTex");

float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

bool MirrorReflection::InsideRendering() { return insideRendering; }

// Expects a unit normal in x, y, z and the distance term in w. For the plane y = 2, given as (0,
// 1, 0, -2), the second row maps y to -y + 4, so a point at height 5 lands at -1, three below the
// plane.
Matrix4x4 MirrorReflection::CalculateReflectionMatrix(const Vector4& p) {
  Matrix4x4 r = Matrix4x4::identity();
  r(0, 0) = 1 - 2 * p.x * p.x;
  r(0, 1) = -2 * p.x * p.y;
  r(0, 2) = -2 * p.x * p.z;
  r(0, 3) = -2 * p.w * p.x;
  r(1, 0) = -2 * p.y * p.x;
  r(1, 1) = 1 - 2 * p.y * p.y;
  r(1, 2) = -2 * p.y * p.z;
  r(1, 3) = -2 * p.w * p.y;
  r(2, 0) = -2 * p.z * p.x;
  r(2, 1) = -2 * p.z * p.y;
  r(2, 2) = 1 - 2 * p.z * p.z;
  r(2, 3) = -2 * p.w * p.z;
  r(3, 0) = 0;
  r(3, 1) = 0;
  r(3, 2) = 0;
  r(3, 3) = 1;
  return r;
}

Vector4 MirrorReflection::CameraSpacePlane(const Matrix4x4& worldToCamera, const Vector3& pos, const Vector3& normal,
                                           float side, float clipPlaneOffset) {
  const Vector3 offsetPos{pos.x + normal.x * clipPlaneOffset, pos.y + normal.y * clipPlaneOffset,
                          pos.z + normal.z * clipPlaneOffset};
  const Vector3 cpos = worldToCamera.MultiplyPoint(offsetPos);
  Vector3 cnormal = worldToCamera.MultiplyVector(normal);
  const float length = std::sqrt(Dot(cnormal, cnormal));
  // A normal shrunk to almost nothing becomes zero instead of being divided by a tiny length; the
  // result is then the zero plane.
  cnormal = length < 0.00001f ? Vector3{} : Vector3{cnormal.x / length, cnormal.y / length, cnormal.z / length};
  cnormal = {cnormal.x * side, cnormal.y * side, cnormal.z * side};
  return {cnormal.x, cnormal.y, cnormal.z, -Dot(cpos, cnormal)};
}

void MirrorReflection::OnEnable() {
  beginHandler_ = RenderPipelineManager::beginCameraRendering.AddHandler(this, [this](const Camera& camera) {
    // Companions are created with the Reflection type, so their own Render call stops here.
    if (camera.cameraType == CameraType::Reflection) return;
    // The surface is drawn by cameras that see its layer.
    if ((camera.cullingMask & (1 << gameObject()->layer())) == 0) return;
    OnWillRenderObject(camera);
  });
}

void MirrorReflection::OnDisable() {
  RenderPipelineManager::beginCameraRendering.RemoveHandler(beginHandler_);
  beginHandler_ = 0;
  if (m_ReflectionTexture) m_ReflectionTexture->Release();
  m_ReflectionTexture.reset();
  // The companions are separate game objects that would outlive this component, so they are
  // destroyed here before the map forgets them.
  for (auto& [key, companion] : m_ReflectionCameras)
    if (companion.camera) engine::Object::DestroyImmediate(companion.camera->gameObject());
  m_ReflectionCameras.clear();
}

int MirrorReflection::companionCount() const {
  int count = 0;
  for (const auto& [key, companion] : m_ReflectionCameras)
    if (companion.camera) ++count;
  return count;
}

Camera* MirrorReflection::CompanionOf(const Camera& viewing) const {
  auto found = m_ReflectionCameras.find(&viewing);
  // The key is a bare address that a later camera may reuse, so the entry counts only while its
  // reference to the viewing camera is alive.
  if (found == m_ReflectionCameras.end() || !found->second.viewing) return nullptr;
  return found->second.camera.get();
}

void MirrorReflection::DropDestroyedCameras() {
  // A companion goes with its viewing camera; keeping it would grow the map for every camera ever seen.
  for (auto it = m_ReflectionCameras.begin(); it != m_ReflectionCameras.end();) {
    // An entry stays only while both cameras live. If just the viewing camera is gone, the
    // companion object is still destroyed below before the entry goes.
    if (it->second.viewing && it->second.camera) {
      ++it;
      continue;
    }
    if (it->second.camera) engine::Object::Destroy(it->second.camera->gameObject());
    it = m_ReflectionCameras.erase(it);
  }
}

Camera* MirrorReflection::CreateMirrorObjects(const Camera& viewing) {
  // The texture is rebuilt on first use and whenever m_TextureSize differs from the size it was
  // made with, so the size can be changed while running.
  if (!m_ReflectionTexture || m_OldReflectionTextureSize != m_TextureSize) {
    if (m_ReflectionTexture) m_ReflectionTexture->Release();
    m_ReflectionTexture = std::make_shared<RenderTexture>(m_TextureSize, m_TextureSize,
                                                          RenderTexture::DefaultLDRColorFormat(), GraphicsFormat::D16_UNorm);
    m_ReflectionTexture->name = "__MirrorReflection" + std::to_string(GetInstanceID());
    m_ReflectionTexture->hideFlags = engine::HideFlags::DontSave;
    m_ReflectionTexture->Create();
    m_OldReflectionTextureSize = m_TextureSize;
  }
  DropDestroyedCameras();
  if (Camera* existing = CompanionOf(viewing)) return existing;
  engine::GameObject* go = engine::GameObject::Create("Mirror Refl Camera id" + std::to_string(GetInstanceID()) +
                                                      " for " + std::to_string(viewing.GetInstanceID()));
  auto* camera = go->AddComponent<Camera>();
  go->AddComponent<Skybox>();
  // Kept disabled so that it renders only through the explicit Render call in OnWillRenderObject.
  camera->SetEnabled(false);
  camera->cameraType = CameraType::Reflection;
  go->transform()->SetPosition(transform()->position());
  go->transform()->SetRotation(transform()->rotation());
  go->AddComponent<FlareLayer>();
  go->hideFlags = HiddenAndNeverSaved;
  m_ReflectionCameras[&viewing] = Companion{const_cast<Camera*>(&viewing), camera};
  return camera;
}

void MirrorReflection::OnWillRenderObject(const Camera& viewing) {
  if (!enabled()) return;
  auto* renderer = gameObject()->GetComponent<Renderer>();
  if (!renderer || renderer->sharedMaterials.empty() || !renderer->sharedMaterials.front() || !renderer->enabled())
    return;
  if (insideRendering) return;
  insideRendering = true;
  // Clears the flag on every way out, exceptions included; left set, it would stop every mirror
  // from rendering.
  struct Guard {
    ~Guard() { insideRendering = false; }
  } guard;

  Camera* companion = CreateMirrorObjects(viewing);
  const Vector3 pos = transform()->position();
  const Vector3 normal = transform()->up();
  const int oldPixelLights = QualitySettings::pixelLightCount();
  // The pixel light count is a global quality setting, so the old value is kept and put back after
  // the companion has rendered.
  if (m_DisablePixelLights) QualitySettings::SetPixelLightCount(0);

  companion->clearFlags = viewing.clearFlags;
  companion->backgroundColor = viewing.backgroundColor;
  if (viewing.clearFlags == CameraClearFlags::Skybox)
    if (auto* sky = companion->gameObject()->GetComponent<Skybox>()) {
      const auto* own = viewing.gameObject()->GetComponent<Skybox>();
      sky->SetEnabled(own && own->material);
      sky->material = own ? own->material : nullptr;
    }
  companion->farClipPlane = viewing.farClipPlane;
  companion->nearClipPlane = viewing.nearClipPlane;
  companion->orthographic = viewing.orthographic;
  companion->fieldOfView = viewing.fieldOfView;
  companion->orthographicSize = viewing.orthographicSize;

  // The offset moves the plane along its normal: a mirror at height 2 facing up with offset 0.07
  // gives d = -2.07, the plane y = 2.07.
  const float d = -Dot(normal, pos) - m_ClipPlaneOffset;
  const Matrix4x4 reflection = CalculateReflectionMatrix({normal.x, normal.y, normal.z, d});
  // World points are mirrored first and then taken into the viewing camera's space, so the
  // companion sees the mirrored scene from the same view.
  companion->SetWorldToCameraMatrix(viewing.worldToCameraMatrix() * reflection);
  // Computed from the companion's matrix, so it has to follow the line that sets it. The oblique
  // projection then uses this plane as its near plane, which cuts off geometry behind the mirror
  // that would otherwise cover the reflection.
  const Vector4 clip = CameraSpacePlane(companion->worldToCameraMatrix(), pos, normal, 1.0f, m_ClipPlaneOffset);
  companion->SetProjectionMatrix(viewing.CalculateObliqueMatrix(clip));
  companion->cullingMask = m_ReflectLayers & ~(1 << 4);
  companion->SetTargetTexture(m_ReflectionTexture);

  // The mirrored view turns the triangles' winding around.
  GL::SetInvertCulling(true);
  const Vector3 eye = viewing.transform()->position();
  companion->transform()->SetPosition(reflection.MultiplyPoint(eye));
  const Vector3 euler = viewing.transform()->eulerAngles();
  companion->transform()->SetEulerAngles({0, euler.y, euler.z});
  companion->Render();
  companion->transform()->SetPosition(eye);
  GL::SetInvertCulling(false);

  // Only materials that declare the property receive the texture; empty material slots are
  // skipped.
  for (const MaterialRef& material : renderer->sharedMaterials)
    if (material && MaterialTextures::HasTexture(*material, kReflectionTex))
      MaterialTextures::SetTexture(material, kReflectionTex, m_ReflectionTexture);
  if (m_DisablePixelLights) QualitySettings::SetPixelLightCount(oldPixelLights);
}
