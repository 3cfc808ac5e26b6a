#include "engine/render/PixelRenderer.h"

#include <map>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DeviceInfo.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine::render {
namespace {

Color BaseColor(const Renderer& renderer) {
  static const int base = Material::PropertyToID("_BaseColor");
  static const int color = Material::PropertyToID("_Color");
  const Material* material = renderer.sharedMaterials.empty() ? nullptr : renderer.sharedMaterials.front().get();
  if (!material) return Color::white();
  if (material->HasProperty(base)) return material->GetColor(base);
  if (material->HasProperty(color)) return material->GetColor(color);
  return Color::white();
}

Matrix4x4 LocalToWorld(const Transform& t) { return Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale()); }

RasterLighting SceneLighting() {
  RasterLighting lighting;
  for (const Light* light : FindObjectsOfType<Light>()) {
    if (light->type != LightType::Directional || !light->enabled()) continue;
    lighting.direction = light->transform()->forward();
    lighting.color = light->color;
    lighting.intensity = light->intensity;
    break;
  }
  return lighting;
}

}  // namespace

RasterScene PixelRenderer::CollectScene(const Camera& camera) {
  RasterScene scene;
  const Transform* eye = camera.transform();
  scene.view = {eye->position(), eye->rotation(), camera.fieldOfView, camera.nearClipPlane, camera.farClipPlane,
                camera.backgroundColor};
  scene.lighting = SceneLighting();
  for (const Renderer* renderer : FindObjectsOfType<Renderer>()) {
    if (!renderer->enabled()) continue;
    const GameObject* go = renderer->gameObject();
    const int layer = go->layer();
    if (layer < 0 || layer > 31 || (camera.cullingMask & (1 << layer)) == 0) continue;
    const MeshFilter* filter = go->GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
    if (!mesh || mesh->triangles().empty()) continue;
    scene.meshes.push_back({mesh->vertices(), mesh->triangles(), LocalToWorld(*renderer->transform()), BaseColor(*renderer)});
  }
  return scene;
}

FramePixels PixelRenderer::Render(const Camera& camera) {
  FramePixels frame;
  frame.record = FrameRenderer::Render(camera);
  const int width = camera.pixelWidth(), height = camera.pixelHeight();
  const int limit = DeviceInfo::maxTextureSize();
  if (width <= 0 || height <= 0 || width > limit || height > limit) {
    Debug::LogError("[Render] Cannot render " + std::to_string(width) + "x" + std::to_string(height) +
                    " pixels: the device's largest texture is " + std::to_string(limit) + " pixels.");
    return frame;
  }
  frame.image = PixelBuffer(width, height);
  Rasterizer::Draw(CollectScene(camera), frame.image);
  return frame;
}

}  // namespace engine::render
