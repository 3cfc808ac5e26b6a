/*
 * Puts together a race scene's weather from a small table of per-map values. BuildRaceWeather
 * picks the row by the layout's name, sets the fog, then creates the storm, the weather manager,
 * the camera's cover probe, the lens drops, the wet materials, the falling rain and the rain
 * loops, and ends with a tunnel if the row has one. The probe is the shared piece: the camera
 * attachment, the particles and the sounds all point to it. RenderPipelineSetup::Install has to
 * run first, since the lens drops use the shaders and the material it adds.
 */
#include "RaceWeather.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include "RaceScene.h"
#include "RenderPipelineSetup.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/storm/Thunderstorm.h"
#include "engine/render/Shader.h"
#include "engine/render/Volume.h"
#include "haptics/ThunderHaptics.h"
#include "rendering/RainDropsCpuPrograms.h"
#include "rendering/RainDropsEffectVolumeComponent.h"
#include "rendering/RainDropsSimulator.h"
#include "weather/ClosedSpaceFogVolume.h"
#include "weather/RainAsphaltMaterial.h"
#include "weather/RainMaterial.h"
#include "weather/RainOcclusion.h"
#include "weather/RainParticles.h"
#include "weather/RainSounds.h"
#include "weather/WeatherCameraAttachment.h"
#include "weather/WeatherManager.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// What sets one map's weather apart: its clear-day fog, its air and whether the road runs
// through a tunnel (from `tunnelStart` to `tunnelEnd` along z, within every 1000 m chunk).
struct MapWeather {
  std::string_view map;
  float fogDensity;
  float temperatureCelsius;
  float tunnelStart = 0, tunnelEnd = 0;
};

constexpr MapWeather kMaps[] = {
    {"Night Highway", 0.004f, 14},
    {"Coast Road", 0.003f, 21, 400, 600},
    {"Desert Sprint", 0.001f, 34},
    {"Bomb Run", 0.006f, 12},
    {"Open Roads", 0.002f, 24},
};

// Names are compared exactly. An unknown map gets the plain row, whose tunnel ends both stay 0 and
// so mean no tunnel. The rows are static, so the returned reference stays valid.
const MapWeather& WeatherOf(std::string_view map) {
  for (const MapWeather& weather : kMaps)
    if (weather.map == map) return weather;
  static const MapWeather plain{"", 0.003f, 25};
  return plain;
}

engine::render::MaterialRef Surface(const char* name, const engine::Color& colour) {
  auto material = std::make_shared<engine::render::Material>(name);
  material->SetColor(engine::render::Material::PropertyToID("_BaseColor"), colour);
  return material;
}

engine::audio::AudioSource* RainLoop(GameObject& parent, const char* name) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent.transform(), false);
  auto* source = go->AddComponent<engine::audio::AudioSource>();
  source->clip = std::make_shared<const engine::audio::AudioClip>(engine::audio::AudioClip{name, 12});
  source->loop = true;
  // Silent at first: the loop is heard once its volume is raised, which is left to RainSounds and
  // the curves set with it.
  source->volume = 0;
  return source;
}

engine::render::MaterialRef LensMaterial(const char* name, const char* shader) {
  auto material = std::make_shared<engine::render::Material>(engine::render::Shader::Find(shader));
  material->name = name;
  return material;
}

// The drops on the camera's lens, with the post-processing volume whose effect they switch.
void BuildLensRain(Weather::WeatherCameraAttachment* attachment) {
  GameObject* lens = GameObject::Create("Lens Rain");
  lens->AddComponent<engine::render::Volume>()->profile->Add<RainDropsEffectVolumeComponent>();
  auto* drops = lens->AddComponent<RainDropsSimulator>();
  drops->weatherCameraAttachment = attachment;
  drops->dropRenderMaterial = LensMaterial("Lens Rain Drop", RainDropsCpuPrograms::DropShader);
  drops->decayRenderMaterial = LensMaterial("Lens Rain Decay", RainDropsCpuPrograms::DecayShader);
  // The very material the pipeline's screen feature draws with, not a copy, so what the simulator
  // sets on it reaches the lens picture.
  drops->postRenderMaterial = RenderPipelineSetup::LensDropsMaterial();
}

// A covered stretch: a roof that keeps the rain off and a fog volume open at both ends.
void BuildTunnel(const MapWeather& weather, float roadWidth) {
  const float length = weather.tunnelEnd - weather.tunnelStart;
  GameObject* tunnel = GameObject::Create("Tunnel");
  // The parent sits at the middle of the stretch: 400 to 600 gives z = 500 and a length of 200,
  // and the roof and the fog are centred on it.
  tunnel->transform()->SetPosition({0, 0, (weather.tunnelStart + weather.tunnelEnd) / 2});
  GameObject* roof = GameObject::Create("Tunnel Roof");
  roof->transform()->SetParent(tunnel->transform(), false);
  roof->transform()->SetLocalPosition({0, 7.5f, 0});
  auto* slab = roof->AddComponent<engine::BoxCollider>();
  slab->SetSize({roadWidth + 8, 1, length});
  auto* filter = roof->AddComponent<engine::render::MeshFilter>();
  filter->sharedMesh = std::make_shared<engine::render::Mesh>(
      engine::render::PrimitiveMeshes::Box({roadWidth + 8, 1, length}, {0, 0, 0}, 1));
  filter->mesh = filter->sharedMesh->name;
  auto* renderer = roof->AddComponent<engine::render::Renderer>();
  renderer->localBounds = engine::Bounds({0, 0, 0}, {roadWidth + 8, 1, length});
  renderer->sharedMaterials = {Surface("Tunnel", engine::Color(0.35f, 0.33f, 0.3f))};
  auto* fog = tunnel->AddComponent<Weather::ClosedSpaceFogVolume>();
  // The roof slab is centred at 7.5 m and 1 m thick, so its underside is at 7 m; centre 3.5 and
  // height 7 fill the space from 0 up to it. If the roof moves, this has to follow.
  fog->center = {0, 3.5f, 0};
  fog->size = {roadWidth + 8, 7, length};
}

}  // namespace

// The values go in by position, so the material named "Road" becomes the verge. Each call makes
// new materials: the road pieces and BuildRaceWeather must be given the same set, or the rain wets
// surfaces that are not drawn.
RaceSurfaces MakeRaceSurfaces() {
  return {Surface("Asphalt", {0.22f, 0.22f, 0.24f, 1}), Surface("Road", {0.24f, 0.24f, 0.26f, 1}),
          Surface("Barrier", {0.85f, 0.85f, 0.8f, 1}), Surface("Lamp Post", {0.6f, 0.6f, 0.62f, 1})};
}

void BuildRaceWeather(const RaceSceneLayout& layout, const RaceSurfaces& surfaces, engine::render::Camera* camera) {
  const MapWeather& weather = WeatherOf(layout.name);
  // The race is seen through the engine's distance fog, which the rain thickens.
  engine::render::RenderSettings::SetFog(true);
  engine::render::RenderSettings::SetFogDensity(weather.fogDensity);

  // The storm first, so the manager finds it when it hands over the lightning.
  auto* storm = GameObject::Create("Thunderstorm")->AddComponent<engine::storm::Thunderstorm>();
  // The camera may be null: the storm is then given none, and the probe further down stays without
  // a parent.
  if (camera) storm->cameraTransform = camera->transform();
  GameObject::Create("Thunder Haptics")->AddComponent<Weather::ThunderHaptics>();

  engine::Instantiate(engine::Prefab{"WeatherManager", [&](GameObject& root) {
    auto* manager = root.AddComponent<Weather::WeatherManager>();
    manager->temperatureCelsius = weather.temperatureCelsius;
    // Light rain hardly shows on the lens and in the air; a downpour fills both.
    manager->particleAmountCurve = engine::AnimationCurve({{0, 0, 0, 0.5f}, {1, 1, 1.5f, 0}});
  }})->SetName("WeatherManager");

  GameObject* probeObject = GameObject::Create("Weather Camera");
  if (camera) probeObject->transform()->SetParent(camera->transform(), false);
  auto* probe = probeObject->AddComponent<Weather::RainOcclusion>();
  auto* attachment = probeObject->AddComponent<Weather::WeatherCameraAttachment>();
  attachment->rainOcclusion = probe;
  BuildLensRain(attachment);

  GameObject* wet = GameObject::Create("Wet Surfaces");
  wet->AddComponent<Weather::RainMaterial>()->rainMaterials = {surfaces.verge, surfaces.barrier, surfaces.lamp};
  wet->AddComponent<Weather::RainAsphaltMaterial>()->rainMaterials = {surfaces.asphalt};

  GameObject* rain = GameObject::Create("Rain");
  auto* particles = rain->AddComponent<engine::render::ParticleSystem>();
  // No drops fall until the rate is raised from zero, which is left to RainParticles below.
  particles->rateOverTime = 0;
  particles->startSpeed = 12;
  auto* falling = rain->AddComponent<Weather::RainParticles>();
  falling->rainParticles = particles;
  falling->rainOcclusion = probe;

  GameObject* sound = GameObject::Create("Rain Sounds");
  auto* sounds = sound->AddComponent<Weather::RainSounds>();
  sounds->rainOcclusion = probe;
  sounds->lowAudioSource = RainLoop(*sound, "Rain Light");
  // The loops cross over: the light one's keys peak at 0.6 for 0.3 and drop to 0.4 at 1, while the
  // heavy one is still 0 at 0.4 and reaches full volume at 1.
  sounds->lowAudioVolume = engine::AnimationCurve({{0, 0}, {0.3f, 0.6f}, {1, 0.4f}});
  sounds->highAudioSource = RainLoop(*sound, "Rain Heavy");
  sounds->highAudioVolume = engine::AnimationCurve({{0, 0}, {0.4f, 0}, {1, 1}});

  if (weather.tunnelEnd > weather.tunnelStart) {
    float width = 0;
    // The outermost lane centre on both sides plus half a lane each: 5.25 gives 2 * 5.25 + 3.5 =
    // 14 m, to which BuildTunnel adds 4 m a side. The tunnel is centred on x = 0, so the absolute
    // value lets a lane on either side set the width.
    for (float x : layout.laneX) width = std::max(width, 2 * std::abs(x) + 3.5f);
    BuildTunnel(weather, width);
  }
}
