#include "RaceScene.h"

#include "RaceCamera.h"
#include "RaceInterface.h"
#include "RaceLighting.h"
#include "RaceWeather.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "TrafficCarTemplates.h"
#include "engine/render/Volume.h"
#include "settings/VolumesList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "haptics/AbsHaptics.h"
#include "haptics/CollisionHaptics.h"
#include "haptics/EngineHaptics.h"
#include "haptics/ExhaustHaptics.h"
#include "race/LN_BarrierCollisionProtector.h"
#include "race/LN_FixFloatingOrigin.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_MultiplayerTeleport.h"
#include "race/LN_RoadCopyLightmap.h"
#include "race/LN_RoadPooling.h"
#include "rendering/DrivingScene.h"
#include "traffic/LN_FakeOncomingTraffic.h"
#include "traffic/LN_TrafficPooling.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kLaneWidth = 3.5f;
// The road reaches this far behind the start of the first chunk, for the traffic behind the car.
constexpr float kRoadStartZ = -400;

GameObject* Child(GameObject& parent, const char* name, const Vector3& localPosition, int layer = 0) {
  GameObject* go = GameObject::Create(name);
  go->SetLayer(layer);
  go->transform()->SetParent(parent.transform(), false);
  go->transform()->SetLocalPosition(localPosition);
  return go;
}

// The stretch's pieces are boxes; every copy of a road shares its template's meshes.
// The material is shared by every copy of the road, so the rain wets them all at once.
engine::render::Renderer* Draw(GameObject& go, const Vector3& center, const Vector3& size, int lightmap,
                               const engine::render::MaterialRef& material) {
  auto* filter = go.AddComponent<engine::render::MeshFilter>();
  filter->sharedMesh = std::make_shared<engine::render::Mesh>(engine::render::PrimitiveMeshes::Box(size, center, 1));
  filter->mesh = filter->sharedMesh->name;
  auto* renderer = go.AddComponent<engine::render::Renderer>();
  renderer->localBounds = engine::Bounds(center, size);
  renderer->lightmapIndex = lightmap;
  renderer->sharedMaterials = {material};
  return renderer;
}

void Solid(GameObject& go, const Vector3& center, const Vector3& size) {
  auto* box = go.AddComponent<engine::BoxCollider>();
  box->SetCenter(center);
  box->SetSize(size);
}

// One stretch of highway from z = 0 to `length`: asphalt the cars drive on, barriers on both
// sides and a lamp post, so the stretch repeats seamlessly.
engine::Prefab RoadTemplate(int index, float length, float width, const RaceSurfaces& surfaces) {
  return engine::Prefab{"Road " + std::to_string(index), [=](GameObject& root) {
    const int asphalt = engine::LayerMask::NameToLayer("Asphalt");
    Draw(root, {0, 0, length / 2}, {width + 6, 0.2f, length}, index, surfaces.verge);
    root.AddComponent<LN_RoadCopyLightmap>();
    GameObject* surface = Child(root, "Asphalt", {0, 0, 0}, asphalt);
    Draw(*surface, {0, -0.05f, length / 2}, {width, 0.1f, length}, index, surfaces.asphalt);
    Solid(*surface, {0, -0.5f, length / 2}, {width + 6, 1, length});
    for (float side : {-1.0f, 1.0f}) {
      GameObject* barrier = Child(root, side < 0 ? "Barrier Left" : "Barrier Right", {side * (width / 2 + 1), 0, 0});
      Draw(*barrier, {0, 0.5f, length / 2}, {0.3f, 1, length}, index, surfaces.barrier);
      Solid(*barrier, {0, 0.5f, length / 2}, {0.3f, 1, length});
      // Just inside the barrier, a band that pushes a car touching it back onto the road.
      GameObject* band = Child(*barrier, "Protector", {-side * 0.6f, 0, 0});
      auto* push = band->AddComponent<LN_BarrierCollisionProtector>();
      push->collisionSide = side < 0 ? LN_BarrierCollisionProtector::CollisionSide::Left
                                     : LN_BarrierCollisionProtector::CollisionSide::Right;
      auto* trigger = band->AddComponent<engine::BoxCollider>();
      trigger->SetCenter({0, 0.75f, length / 2});
      trigger->SetSize({0.8f, 1.5f, length});
      trigger->SetIsTrigger(true);
    }
    GameObject* lamp = Child(root, "Lamp", {width / 2 + 2, 0, length / 2});
    Draw(*lamp, {0, 4, 0}, {0.3f, 8, 0.3f}, index, surfaces.lamp);
    RaceLighting::AnchorChunk(root);
  }};
}

// Online the world does not shift: the road must reach past the teleport at the end of the
// road with the traffic window still on it.
constexpr float kOnlineRoadEnd = LN_MultiplayerTeleport::teleportDistance + 1000;

int RoadCopies(const RaceSceneLayout& layout, bool online) {
  float cycle = 0;
  for (float length : layout.roadTemplates) cycle += length;
  if (!online || cycle <= 0) return layout.roadCopies;
  return std::max(layout.roadCopies, static_cast<int>(std::ceil((kOnlineRoadEnd - kRoadStartZ) / cycle)));
}

// The online end of the road: the black overlay and one landing point per lane, placed a
// teleport's length ahead of the start so the shift back lands them by it.
void BuildTeleport(const RaceSceneLayout& layout) {
  GameObject* go = GameObject::Create("Multiplayer Teleport");
  go->SetActive(false);
  auto* teleport = go->AddComponent<LN_MultiplayerTeleport>();
  GameObject* overlay = GameObject::Create("Teleport Fade");
  overlay->transform()->SetParent(go->transform(), false);
  auto* fade = overlay->AddComponent<engine::CanvasGroup>();
  fade->SetAlpha(0);
  teleport->canvasGroup = engine::Ref<engine::CanvasGroup>(fade);
  for (size_t i = 0; i < layout.laneX.size(); ++i) {
    if (layout.laneX[i] < 0) continue;
    float z = LN_MultiplayerTeleport::teleportDistance + layout.spawnZ + 12.0f * static_cast<float>(i);
    GameObject* point = Child(*go, ("Landing " + std::to_string(i)).c_str(), {layout.laneX[i], 0, z});
    teleport->spawnPoints.emplace_back(point->transform());
  }
  go->SetActive(true);
}

void BuildRoad(const RaceSceneLayout& layout, float width, bool online, const RaceSurfaces& surfaces) {
  GameObject* templates = GameObject::Create("Road Templates");
  std::vector<GameObject*> placed;
  for (size_t i = 0; i < layout.roadTemplates.size(); ++i) {
    float length = layout.roadTemplates[i];
    // The first copy of the first template lies one length behind it.
    float z = i == 0 ? kRoadStartZ + length : kRoadStartZ;
    GameObject* road = engine::Instantiate(RoadTemplate(static_cast<int>(i), length, width, surfaces), {0, 0, z}, {});
    road->transform()->SetParent(templates->transform(), true);
    placed.push_back(road);
  }
  engine::Prefab pool{"Road Pool", [&](GameObject& root) {
    auto* roads = root.AddComponent<LN_RoadPooling>();
    roads->roadAmountInPool = RoadCopies(layout, online);
    roads->asphaltLayer = engine::LayerMask::GetMask({"Asphalt"});
    for (GameObject* road : placed) roads->roadObjects.push_back({road});
  }};
  engine::Instantiate(pool)->SetName("Road Pool");
}

void BuildTraffic(const RaceSceneLayout& layout) {
  GameObject* lanes = GameObject::Create("Traffic Lanes");
  engine::Prefab pool{"Traffic", [&](GameObject& root) {
    root.AddComponent<engine::net::NetworkView>()->viewId = LN_TrafficPooling::SceneViewId;
    auto* traffic = root.AddComponent<LN_TrafficPooling>();
    traffic->trafficCarData = TrafficCarTemplates::CarList();
    for (size_t i = 0; i < layout.laneX.size(); ++i) {
      GameObject* lane = Child(*lanes, ("Lane " + std::to_string(i)).c_str(), {layout.laneX[i], 0, 0});
      traffic->lines.emplace_back(lane->transform());
    }
  }};
  engine::Instantiate(pool)->SetName("Traffic");
  if (layout.mode == LN_GamePlayHandler::Mode::TwoWay) return;
  // The other carriageway of a one-way map only shows passing cars.
  engine::Prefab oncoming{"Oncoming Traffic", [](GameObject& root) {
    root.AddComponent<LN_FakeOncomingTraffic>()->carList = TrafficCarTemplates::CarList();
  }};
  engine::Instantiate(oncoming)->SetName("Oncoming Traffic");
}

// The moon or the sun, and the sky colour the camera clears to.
void BuildSky(bool night) {
  GameObject* go = GameObject::Create(night ? "Moonlight" : "Sunlight");
  go->transform()->SetEulerAngles(night ? Vector3{35, -30, 0} : Vector3{50, -30, 0});
  auto* light = go->AddComponent<engine::render::Light>();
  light->type = engine::render::LightType::Directional;
  light->color = night ? engine::Color{0.62f, 0.68f, 0.9f, 1} : engine::Color{1, 0.96f, 0.88f, 1};
  light->intensity = night ? 0.7f : 1.0f;
  if (GameObject* eye = GameObject::Find("Main Camera"))
    if (auto* camera = eye->GetComponent<engine::render::Camera>())
      camera->backgroundColor = night ? engine::Color{0.03f, 0.04f, 0.1f, 1} : engine::Color{0.5f, 0.7f, 0.92f, 1};
}

}  // namespace

void BuildRaceScene(const RaceSceneLayout& layout) {
  float width = 0;
  for (float x : layout.laneX) width = std::max(width, 2 * std::abs(x) + kLaneWidth);

  DrivingScene::Mark(engine::SceneManager::GetActiveScene());
  GameObject::Create("VehicleRegistry")->AddComponent<engine::vehicle::VehicleRegistry>();
  GameObject::Create("Floating Origin")->AddComponent<LN_FixFloatingOrigin>();
  const bool online = engine::EncryptedPrefs::GetInt(LN_GamePlayHandler::MultiplayerKey, 0) == 1;
  const RaceSurfaces surfaces = MakeRaceSurfaces();
  BuildRoad(layout, width, online, surfaces);
  if (online) BuildTeleport(layout);
  BuildTraffic(layout);
  float roadCycle = 0;
  for (float length : layout.roadTemplates) roadCycle += length;
  RaceLighting::Build(roadCycle);

  // The scene's post-processing shares its profile with the quality tiers' list.
  if (auto profile = VolumesList::Instance().Find("Race Post Processing"))
    GameObject::Create("Post Processing")->AddComponent<engine::render::Volume>()->profile = profile;
  engine::render::Camera* camera = BuildRaceCamera({layout.spawnX, 2.5f, layout.spawnZ - 6});
  BuildSky(layout.dayOrNight == LN_GamePlayHandler::DayOrNight::Night);
  BuildRaceWeather(layout, surfaces, camera);
  GameObject* haptics = GameObject::Create("Car Haptics");
  haptics->AddComponent<Corvane::CarHaptics::EngineHaptics>();
  haptics->AddComponent<Corvane::CarHaptics::AbsHaptics>();
  haptics->AddComponent<Corvane::CarHaptics::CollisionHaptics>();
  haptics->AddComponent<Corvane::CarHaptics::ExhaustHaptics>();

  GameObject* spawn = GameObject::Create("Spawn Point");
  spawn->transform()->SetPosition({layout.spawnX, 0, layout.spawnZ});
  // Covers an online start until this player's car exists; the race opens it.
  GameObject* startWindow = GameObject::Create("Start Loading");
  auto* cover = startWindow->AddComponent<engine::CanvasGroup>();
  startWindow->SetActive(false);
  engine::Prefab race{"Race", [&](GameObject& root) {
    auto* controller = root.AddComponent<LN_GamePlayHandler>();
    controller->mode = layout.mode;
    controller->dayOrNight = layout.dayOrNight;
    controller->spawnLocation = spawn->transform();
    controller->startLoading = cover;
  }};
  engine::Instantiate(race)->SetName("Race");
  BuildRaceInterface();
}
