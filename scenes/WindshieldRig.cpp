#include "WindshieldRig.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "rendering/DropletsAcceleration.h"
#include "rendering/WindshieldMeshRenderer.h"
#include "rendering/WindshieldRain.h"
#include "rendering/WindshieldRainCpuPrograms.h"
#include "rendering/Wipers.h"
#include "weather/RainObject.h"

using namespace engine;
using WindshieldEffects::WindshieldRain;

namespace {

render::ShaderRef FindOrAdd(const char* name, std::vector<std::string> keywords) {
  if (auto shader = render::Shader::Find(name)) return shader;
  return render::Shader::Add(name, std::move(keywords));
}

// The droplet kernels as the build ships them.
std::shared_ptr<render::ComputeShader> DropletKernels() {
  static const auto shader = std::make_shared<render::ComputeShader>(
      "WindshieldRain", std::vector<std::string>{"CSInit", "CSUpdatePhysics", "CSToTexture", "CSInitTextures"},
      std::vector<std::string>{"TURBULANCE_ENABLED", "WIPERS_ENABLED"});
  return shader;
}

// A smooth, readable flow map: red and green a direction, red also a speed.
std::shared_ptr<render::Texture2D> TurbulenceMap() {
  static const auto map = [] {
    constexpr int kSize = 64;
    auto texture = std::make_shared<render::Texture2D>(kSize, kSize);
    std::vector<Color32> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float u = static_cast<float>(x) / 8, v = static_cast<float>(y) / 8;
        auto channel = [](float n) { return static_cast<uint8_t>(Mathf::Clamp01(n) * 255); };
        pixels[static_cast<size_t>(y * kSize + x)] = {channel(Mathf::PerlinNoise(u, v)),
                                                      channel(Mathf::PerlinNoise(u + 31.7f, v + 11.3f)), 0, 255};
      }
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
  }();
  return map;
}

// A flat quad over the glass, facing along the object's z.
std::shared_ptr<render::Mesh> GlassQuad(float width, float height) {
  auto mesh = std::make_shared<render::Mesh>();
  mesh->name = "Windshield Glass";
  const float w = width / 2, h = height / 2;
  const std::vector<Vector3> vertices{{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
  const std::vector<int> triangles{0, 2, 1, 0, 3, 2};
  // The plane's texture coordinates, by which the glass reads its droplet texture.
  const std::vector<Vector2> uv{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  mesh->SetVertices(vertices);
  mesh->SetUVs(0, uv);
  mesh->SetTriangles(triangles);
  return mesh;
}

GameObject* Point(GameObject& parent, const std::string& name, const Vector3& local) {
  GameObject* point = GameObject::Create(name);
  point->transform()->SetParent(parent.transform(), false);
  point->transform()->SetLocalPosition(local);
  return point;
}

}  // namespace

void WindshieldRig::Fit(GameObject& glass, RainObject& rain, float width, float height) {
  auto* surface = glass.AddComponent<WindshieldRain>();
  surface->m_WindshieldPlane = std::make_shared<WindshieldEffects::WindshieldPlane>();
  surface->m_WindshieldPlane->width = width;
  surface->m_WindshieldPlane->height = height;
  surface->m_WindshieldPlane->m_WindshieldRain = surface;
  // Four texels a cell are enough for droplets of a fifth to a half of a cell, and a quarter of
  // the default's texels keeps the processor's drawing of them affordable every tick.
  surface->m_Resolution = {1024, 512};
  surface->m_ComputeShader = DropletKernels();
  surface->m_FullScreenRasterMaterial =
      std::make_shared<render::Material>(FindOrAdd(WindshieldRainCpuPrograms::RasterShader, {"WIPERS_ENABLED"}));
  surface->m_TurbulanceTexture = TurbulenceMap();

  // Two arms pivoting below the glass's lower edge; their blades reach up over the glass.
  auto* wipers = glass.AddComponent<WindshieldEffects::Wipers>();
  wipers->rainScript = surface;
  wipers->m_WipersRasterMaterial = std::make_shared<render::Material>(FindOrAdd("WipersRaster", {}));
  for (float side : {-0.25f, 0.25f}) {
    const std::string name = side < 0 ? "Wiper Left" : "Wiper Right";
    GameObject* pivot = Point(glass, name, {side * width, -height / 2 - 0.02f, 0});
    WindshieldEffects::WiperObject arm;
    arm.originPos = pivot->transform();
    arm.startPos = Point(*pivot, name + " Blade Start", {0, 0.08f, 0})->transform();
    arm.endPos = Point(*pivot, name + " Blade End", {0, height * 0.85f, 0})->transform();
    wipers->wipers.push_back(arm);
  }
  surface->m_WipersScript = wipers;

  glass.AddComponent<WindshieldEffects::DropletsAcceleration>()->m_RainScript = surface;
  // The glass is drawn by the windshield mesh feature with the car's own copy of its material,
  // the one the droplet texture is bound to (made here, as the engine names run-time copies, so
  // the car's rain takes this very copy).
  auto* drawn = glass.AddComponent<WindshieldEffects::WindshieldMeshRenderer>();
  drawn->mesh = GlassQuad(width, height);
  if (auto* renderer = glass.GetComponent<render::Renderer>(); renderer && !renderer->sharedMaterials.empty() &&
                                                              renderer->sharedMaterials.front()) {
    auto slots = renderer->sharedMaterials;
    auto copy = std::make_shared<render::Material>(*slots.front());
    copy->name += " (Instance)";
    slots.front() = copy;
    renderer->sharedMaterials = slots;
    drawn->material = copy;
  }

  rain.windshieldRains.push_back(surface);
  rain.wipers = wipers;
}
