/*
 * Records a camera's frame, rasterizes the scene into an image of the camera's size, then lets the
 * processor programs of the recorded draws work on that image. The scene is gathered from the live
 * objects, while the passes come from the record. During those passes the image lives in a table
 * of named textures, and the one that holds the camera colour at the end is moved back into the
 * frame.
 */
#include "engine/render/PixelRenderer.h"

#include <map>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CpuPrograms.h"
#include "engine/render/DeviceInfo.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace engine::render {
namespace {

Color BaseColor(const Renderer& renderer) {
  static const int base = Material::PropertyToID("_BaseColor");
  static const int color = Material::PropertyToID("_Color");
  // The list may be empty, and its first entry may be null; both end as white.
  const Material* material = renderer.sharedMaterials.empty() ? nullptr : renderer.sharedMaterials.front().get();
  if (!material) return Color::white();
  if (material->HasProperty(base)) return material->GetColor(base);
  if (material->HasProperty(color)) return material->GetColor(color);
  return Color::white();
}

Matrix4x4 LocalToWorld(const Transform& t) { return Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale()); }

RasterLighting SceneLighting() {
  RasterLighting lighting;
  // The search stops at the first enabled directional light; with none, the defaults of
  // RasterLighting stay.
  for (const Light* light : FindObjectsOfType<Light>()) {
    if (light->type != LightType::Directional || !light->enabled()) continue;
    lighting.direction = light->transform()->forward();
    lighting.color = light->color;
    lighting.intensity = light->intensity;
    break;
  }
  return lighting;
}

RasterFog SceneFog() {
  RasterFog fog;
  fog.enabled = RenderSettings::fog();
  fog.mode = RenderSettings::fogMode();
  fog.color = RenderSettings::fogColor();
  fog.density = RenderSettings::fogDensity();
  fog.startDistance = RenderSettings::fogStartDistance();
  fog.endDistance = RenderSettings::fogEndDistance();
  return fog;
}

// Runs the processor programs of the recorded draws, pass after pass, over the frame's textures by
// name. The rasterized view is the colour the camera began with. A texture that a pass writes
// without a program holds what the pass read, so a pass with no program leaves the pixels as
// they were.
void RunPrograms(FramePixels& frame, const std::string& firstColor, const Camera& camera) {
  std::map<std::string, PixelBuffer, std::less<>> textures;
  // Property id to texture name, as the passes so far left them.
  std::map<int, std::string> globals;
  const int width = frame.image.width(), height = frame.image.height();
  textures.emplace(firstColor, std::move(frame.image));
  for (const RecordedPass& pass : frame.record.passes) {
    // The first read that names a known texture becomes the source; null when none does. The
    // pointer survives later insertions, as a std::map does not move its entries.
    const PixelBuffer* read = nullptr;
    for (const std::string& name : pass.reads)
      if (auto it = textures.find(name); it != textures.end()) {
        read = &it->second;
        break;
      }
    // Only the first colour attachment is written; a pass without one, or with an empty name
    // there, writes the camera colour.
    const std::string& targetName =
        pass.colorAttachments.empty() || pass.colorAttachments[0].empty() ? frame.record.cameraColor
                                                                          : pass.colorAttachments[0];
    auto target = textures.find(targetName);
    if (target == textures.end())
      target = textures.emplace(targetName, read ? *read : PixelBuffer(width, height)).first;
    for (const DrawCall& draw : pass.draws) {
      const CpuProgram* program = CpuPrograms::Find(draw.shader);
      if (!program) continue;
      // The program reads the pass's source as it was before this draw, even when it draws into it.
      const PixelBuffer* source = nullptr;
      PixelBuffer before;
      // Copied anew for each draw: if a pass reads and writes the same texture, its second draw
      // sees what the first one left.
      if (read) {
        before = *read;
        source = &before;
      }
      auto lookup = [&textures](std::string_view name) -> const PixelBuffer* {
        auto it = textures.find(name);
        return it == textures.end() ? nullptr : &it->second;
      };
      // Two steps, from id to name and from name to texture, so a global gives the texture's
      // present pixels. Null when either step finds nothing.
      auto global = [&globals, &lookup](int id) -> const PixelBuffer* {
        auto it = globals.find(id);
        return it == globals.end() ? nullptr : lookup(it->second);
      };
      (*program)(CpuProgramContext{pass, draw, source, target->second, lookup, global, &camera});
      frame.programsRun.push_back(pass.name + ": " + draw.shader);
    }
    // Published only after the pass's own draws, so these names reach later passes, and a later
    // pass overwrites an id set earlier.
    if (!pass.culled)
      for (const auto& [id, name] : pass.globalsAfterPass) globals[id] = name;
  }
  // The fallback cannot miss: firstColor went into the table at the start and nothing is erased.
  auto shown = textures.find(frame.record.cameraColor);
  if (shown == textures.end()) shown = textures.find(firstColor);
  frame.image = std::move(shown->second);
}

}  // namespace

RasterScene PixelRenderer::CollectScene(const Camera& camera) {
  RasterScene scene;
  const Transform* eye = camera.transform();
  scene.view = {eye->position(), eye->rotation(), camera.fieldOfView, camera.nearClipPlane, camera.farClipPlane,
                camera.backgroundColor};
  scene.lighting = SceneLighting();
  scene.fog = SceneFog();
  for (const Renderer* renderer : FindObjectsOfType<Renderer>()) {
    if (!renderer->enabled()) continue;
    const GameObject* go = renderer->gameObject();
    const int layer = go->layer();
    // The range test comes first because a shift by a negative count or by 32 and more is
    // undefined. Layer 5 tests bit value 32 of the mask.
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
  // Tested after the recording, so a refused frame still carries its record, with no pixels and no
  // programs run.
  if (width <= 0 || height <= 0 || width > limit || height > limit) {
    Debug::LogError("[Render] Cannot render " + std::to_string(width) + "x" + std::to_string(height) +
                    " pixels: the device's largest texture is " + std::to_string(limit) + " pixels.");
    return frame;
  }
  frame.image = PixelBuffer(width, height);
  Rasterizer::Draw(CollectScene(camera), frame.image);
  // The name must match what the recorded passes read, or they would not find the rasterized view.
  RunPrograms(frame, frame.record.intermediateColor ? FrameRenderer::IntermediateColorName
                                                    : FrameRenderer::TargetColorName,
              camera);
  return frame;
}

}  // namespace engine::render
