/*
 * Runs a race from scene load to exit. Awake reads the stored multiplayer flag, and the coroutine
 * begun in Start prepares the scene, spawns the car offline or through the room steps, and then
 * hands over control. Both spawn paths end in CommonSpawnEnd, which stamps the start time and race
 * count that the quit report uses later. A crash clears gameStarted, and since ReportRaceQuit
 * needs that flag, leaving after a crash commits no distance a second time.
 */
#include "race/LN_GamePlayHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "account/CarTemplates.h"
#include "account/DistanceProgress.h"
#include "account/PlayerCars.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/AnalyticsService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/vehicle/VehicleApi.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleLights.h"
#include "online/LN_NetplayHandler.h"
#include "progression/Tally.h"
#include "race/LN_CreateAudioSource.h"
#include "race/LN_FixFloatingOrigin.h"
#include "race/LN_LanerunnerProperties.h"
#include "race/LN_PlayerHandler.h"
#include "race/LN_RaceStats.h"
#include "race/RaceAnalytics.h"
#include "rendering/SpotLightVolume.h"
#include "traffic/LN_TrafficPooling.h"
#include "traffic/TrafficSliders.h"

using engine::EncryptedPrefs;
using engine::PlayerPrefs;
using engine::vehicle::VehicleApi;
using engine::vehicle::VehicleController;

namespace {

constexpr const char* kMainMenuScene = "DevivozUvudIdur";

// These three outlive any scene object, so the count keeps rising from race to race until the
// reset hook below clears it.
engine::Ref<LN_GamePlayHandler> instance;
float raceStartTime = 0;
int races = 0;
const bool registered = engine::OnReset([] {
  instance.reset();
  raceStartTime = 0;
  races = 0;
});

// Converting a float outside the int range is undefined, so the value is clamped first, in double
// because float cannot hold 2147483647 exactly. 12.9 gives 12, 3e9 gives 2147483647, and NaN or
// infinity gives 0.
int Truncated(float score) {
  if (!std::isfinite(score)) return 0;
  return static_cast<int>(std::clamp(std::trunc(static_cast<double>(score)), -2147483648.0, 2147483647.0));
}

}  // namespace

// The empty check must precede the clamp, whose upper bound would otherwise be -1, below its lower
// one. With five cars, index 9 yields car 4 and index -1 yields car 0.
std::string LN_GamePlayHandler::CatalogueCarName(int index) {
  auto catalogue = PlayerCars::Instance();
  if (!catalogue || catalogue->Count() == 0) return {};
  return catalogue->cars[static_cast<size_t>(std::clamp(index, 0, catalogue->Count() - 1))].playerCar;
}

engine::StaticEvent<> LN_GamePlayHandler::OnCountDownStarted;
engine::StaticEvent<> LN_GamePlayHandler::OnRaceStarted;
engine::StaticEvent<LN_PlayerHandler*> LN_GamePlayHandler::OnPlayerSpawned;
engine::StaticEvent<LN_PlayerHandler*, const std::array<int, 4>&> LN_GamePlayHandler::OnPlayerDied;
engine::StaticEvent<> LN_GamePlayHandler::OnPaused;
engine::StaticEvent<> LN_GamePlayHandler::OnResumed;

std::string_view LN_GamePlayHandler::ModeName(Mode mode) {
  switch (mode) {
    case Mode::OneWay: return "OneWay";
    case Mode::TwoWay: return "TwoWay";
    case Mode::TimeAttack: return "TimeAttack";
    case Mode::Bomb: return "Bomb";
    case Mode::Freeroam: return "Freeroam";
  }
  return "OneWay";
}

// Searches the scene when the reference is empty, for instance before Awake has run. The result
// can still be null.
LN_GamePlayHandler* LN_GamePlayHandler::Instance() {
  if (!instance) instance = engine::FindObjectOfType<LN_GamePlayHandler>();
  return instance.get();
}

float LN_GamePlayHandler::RaceStartTime() { return raceStartTime; }
int LN_GamePlayHandler::raceIndex() { return races; }

void LN_GamePlayHandler::Awake() {
  instance = this;
  // Read before the next line overwrites it; in the other order OnDestroy would restore 1 instead
  // of the earlier setting.
  initialBounceCount = engine::render::RenderSettings::reflectionBounces();
  engine::render::RenderSettings::SetReflectionBounces(1);
  SpotLightVolume::SetLightsOn(volumetricLights);
  isMultiplayer = EncryptedPrefs::GetInt(LN_GamePlayHandler::MultiplayerKey, 0) == 1;
  if (isMultiplayer) {
    // Other players' cars may arrive before ours is spawned.
    CarTemplates::Prepare();
    if (startLoading) startLoading->gameObject()->SetActive(true);
  } else if (LN_NetplayHandler* hub = LN_NetplayHandler::Instance()) {
    // Kept from an earlier online race; a single-player run has no room to talk to.
    Destroy(hub->gameObject());
  }
}

void LN_GamePlayHandler::OnDestroy() {
  engine::render::RenderSettings::SetReflectionBounces(initialBounceCount);
  // A newer controller may already have registered itself in its own Awake. In that case its
  // reference and its light setting must survive the end of this one.
  if (instance.get() == this) {
    instance.reset();
    SpotLightVolume::SetLightsOn(true);
  }
}

void LN_GamePlayHandler::Start() { StartCoroutine(StartSequence()); }

void LN_GamePlayHandler::Update() {
  if (!paused) LN_RaceStats::Tick();
}

void LN_GamePlayHandler::PlayMusic() {
  auto properties = LN_LanerunnerProperties::Instance();
  if (!properties || properties->gameplayClips.empty()) return;
  int pick = engine::Random::Range(0, static_cast<int>(properties->gameplayClips.size()));
  auto clip = LN_LanerunnerProperties::Clip(properties->gameplayClips[static_cast<size_t>(pick)]);
  gameplaySoundtrack =
      LN_CreateAudioSource::NewAudioSource(gameObject(), "GamePlay Soundtrack", 0, 0, 0.35f, clip, true, true, false);
  if (!gameplaySoundtrack) return;
  // The stored slider value replaces the 0.35 the source was created with; 0.35 remains when
  // nothing is stored.
  gameplaySoundtrack->volume = EncryptedPrefs::GetFloat(LN_GamePlayHandler::MusicVolumeKey, 0.35f);
  gameplaySoundtrack->ignoreListenerPause = true;
}

engine::Routine LN_GamePlayHandler::StartSequence() {
  // Time scale is not tied to a scene, so a value left by an earlier one would slow or freeze this
  // race.
  engine::Time::SetTimeScale(1);
  gameStarted = false;
  PlayMusic();
  // Must be read before either spawn path, as both load the car by this index.
  selectedCarIndex = PlayerPrefs::GetInt(LN_GamePlayHandler::SelectedPlayerCarIndexKey, 0);
  selectedModeIndex = EncryptedPrefs::GetInt(LN_GamePlayHandler::SelectedModeIndexKey, 0);
  VehicleApi::SetAngleHelper(angleHelper);
  VehicleApi::SetSteeringHelper(angleHelper);
  engine::render::QualitySettings::SetShadowmaskMode(shadowmaskMode);
  LN_FixFloatingOrigin* origin = engine::FindObjectOfType<LN_FixFloatingOrigin>();
  if (origin) origin->enabledTeleport = true;
  engine::Debug::Log(engine::Format("Multiplayer: {0}", isMultiplayer));
  if (isMultiplayer) {
    // Online the end-of-road teleport replaces the shifts.
    if (origin) origin->enabledTeleport = false;
    // The room has to be joined first, because SpawnOnline counts its players and cars to choose a
    // place.
    co_yield WaitForRoom();
    co_yield SpawnOnline();
    // SpawnOnline hands back no result; an empty player is the sign that the spawn failed and the
    // room is already being left.
    if (!player) co_return;
  } else if (!SpawnSinglePlayer()) {
    co_return;
  }
  StartRaceDelayed();
  co_yield nullptr;
}

// Each lookup yields null when the one before it failed, so the single check on `run` covers a
// missing catalogue, prefab, car or run component. On false the menu load has already been
// requested and the caller only has to stop.
bool LN_GamePlayHandler::SpawnSinglePlayer() {
  auto catalogue = PlayerCars::Instance();
  engine::PrefabRef prefab = catalogue ? catalogue->LoadCar(selectedCarIndex, false) : nullptr;
  engine::Transform* spawn = SpawnPoint();
  VehicleController* car =
      prefab ? VehicleApi::SpawnVexa(*prefab, spawn->position(), spawn->rotation(), true, false, true) : nullptr;
  LN_PlayerHandler* run = car ? car->GetComponent<LN_PlayerHandler>() : nullptr;
  if (!run) {
    // A race without a player car cannot end: go back instead.
    engine::Debug::LogError(
        engine::Format("[Race] Car {0} cannot be loaded; back to the main menu.", selectedCarIndex));
    // The car can exist and merely lack the run component, so it is removed here.
    if (car) Destroy(car->gameObject());
    BackToMenu();
    return false;
  }
  player = run;
  if (mode == Mode::Freeroam) {
    run->canCrash = false;
  } else {
    run->canCrash = true;
    // The stored value is in km/h and the body's velocity in m/s: the default 100 becomes 85 km/h,
    // about 23.6 m/s along z.
    float kmh = static_cast<float>(PlayerPrefs::GetInt(TrafficSliders::SpeedRunKey, 100) - 15);
    if (engine::Rigidbody* body = run->Rigid()) body->SetVelocity({0, 0, kmh / 3.6f});
  }
  run->CheckGroundGap();
  StartCoroutine(CheckDayTime());
  CommonSpawnEnd();
  return true;
}

// Needs `player` set. Listeners run before the stamp and the count, so inside OnPlayerSpawned
// RaceStartTime and raceIndex still describe the previous race. The count rises even when
// analytics is off.
void LN_GamePlayHandler::CommonSpawnEnd() {
  OnPlayerSpawned.Raise(player.get());
  raceStartTime = engine::Time::realtimeSinceStartup();
  ++races;
  if (PlayerPrefs::GetInt(Tally::EnabledKey, 0) != 1) return;
  RaceStartInfo info;
  info.car = CatalogueCarName(selectedCarIndex);
  info.map = engine::SceneManager::GetActiveScene().name();
  info.isMultiplayer = isMultiplayer;
  info.mode = std::string(ModeName(mode));
  info.runIndex = races;
  std::string json = engine::JsonUtility::ToJson(info);
  engine::services::AnalyticsService::ReportEvent("Race Start", json);
  // The flag is cleared only on this path, so races driven with analytics off do not use up the
  // first-race event.
  if (PlayerPrefs::GetInt("IsFirstRaceStart", 1) == 1) {
    engine::services::AnalyticsService::ReportEvent("First Race Start", json);
    PlayerPrefs::SetInt("IsFirstRaceStart", 0);
  }
}

engine::Routine LN_GamePlayHandler::CheckDayTime() {
  VehicleController* car = player ? player->CarController() : nullptr;
  if (!car || !car->Lights()) co_return;
  // The car may be destroyed during the wait for the physics step; the reference detects that
  // where a raw pointer would dangle. The lights are fetched again afterwards for the same reason.
  engine::Ref<VehicleController> held(car);
  co_yield engine::WaitForFixedUpdate();
  if (!held) co_return;
  if (auto* lights = held->Lights()) {
    lights->lowBeamHeadlights = true;
    lights->highBeamHeadlights = playerHighbeamOn;
  }
}

// Nothing waits here: the countdown event is raised while gameStarted is still false, and the
// start follows in the same call.
void LN_GamePlayHandler::StartRaceDelayed() {
  OnCountDownStarted.Raise();
  ContinueRaceStart();
}

void LN_GamePlayHandler::ContinueRaceStart() {
  gameStarted = true;
  LN_RaceStats::Begin();
  // Without a spawned player, control goes to whichever vehicle the scene search finds.
  VehicleController* car = player ? player->CarController() : engine::FindObjectOfType<VehicleController>();
  if (car) VehicleApi::SetControl(car, true);
  OnRaceStarted.Raise();
}

// One call pauses and the next resumes. It changes only the flag, the statistics and the event,
// not the time scale.
void LN_GamePlayHandler::Paused() {
  paused = !paused;
  LN_RaceStats::Interrupt();
  if (paused)
    OnPaused.Raise();
  else
    OnResumed.Raise();
}

void LN_GamePlayHandler::CommitDistance(LN_PlayerHandler* run) {
  if (run) run->CommitDistanceToTotal();
}

void LN_GamePlayHandler::CrashedPlayer(LN_PlayerHandler* crashed, const std::array<int, 4>& scores) {
  gameStarted = false;
  CommitDistance(crashed);
  LN_RaceStats::Stop();
  OnPlayerDied.Raise(crashed, scores);
  StartCoroutine(FinishRaceDelayed(1));
}

engine::Routine LN_GamePlayHandler::FinishRaceDelayed(float delay) {
  // Real time, so a changed time scale cannot hold up the end of the race.
  co_yield engine::WaitForSecondsRealtime(delay);
  FinishRace();
}

void LN_GamePlayHandler::FinishRace() {
  if (mode == Mode::Freeroam || !player) return;
  EncryptedPrefs::SetInt(std::string(LN_GamePlayHandler::BestScoreKey) + std::string(ModeName(mode)),
                         Truncated(player->score));
}

// Call it before loading a scene or leaving the room, since it reads the player and the active
// scene. Statistics stop and distance is committed even when no event can be sent.
void LN_GamePlayHandler::ReportRaceQuit(std::string_view action) {
  if (!gameStarted) return;
  LN_RaceStats::Stop();
  if (player) CommitDistance(player.get());
  auto catalogue = PlayerCars::Instance();
  if (!player || !catalogue || catalogue->Count() == 0) return;
  RaceQuitInfo info;
  info.car = CatalogueCarName(selectedCarIndex);
  info.map = engine::SceneManager::GetActiveScene().name();
  info.distance = player->distance;
  info.nearMiss = player->nearMisses;
  info.secondsOverSpeed = player->highSpeedTotal;
  // Real seconds since the spawn, pauses included.
  info.duration = engine::Time::realtimeSinceStartup() - raceStartTime;
  info.action = std::string(action);
  info.mode = std::string(ModeName(mode));
  info.isMultiplayer = EncryptedPrefs::GetInt(LN_GamePlayHandler::MultiplayerKey, 0) == 1;
  FillRunStats(info);
  std::string json = engine::JsonUtility::ToJson(info);
  engine::Debug::Log("[Race Quit] " + json);
  if (PlayerPrefs::GetInt(Tally::EnabledKey, 1) == 1)
    engine::services::AnalyticsService::ReportEvent("Race Quit", json);
}

void LN_GamePlayHandler::BackToMenu() { engine::SceneManager::LoadScene(kMainMenuScene); }

void LN_GamePlayHandler::MainMenu() {
  ReportRaceQuit("menu");
  if (EncryptedPrefs::GetInt(LN_GamePlayHandler::MultiplayerKey, 0) == 0)
    BackToMenu();
  else
    LeaveRoom();
}

void LN_GamePlayHandler::RestartGame() {
  if (EncryptedPrefs::GetInt(LN_GamePlayHandler::MultiplayerKey, 0) == 1) return;
  ReportRaceQuit("restart");
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

void LN_GamePlayHandler::ApplyVolumetricLights() {
  SpotLightVolume::SetLightsOn(volumetricLights);
  // Inactive objects are included, otherwise volumes switched off by an earlier call could not be
  // switched on again.
  for (SpotLightVolume* volume : engine::FindObjectsOfType<SpotLightVolume>(true))
    volume->gameObject()->SetActive(volumetricLights);
}

// Tries rows every 10 m behind `behindZ` and takes the first row with a clear lane, choosing the
// lane nearest `preferredX`. With `behindZ` 60 and the spawn point at z 0 it tests 45, 35, 25, 15
// and 5, then fails at -5. `position` is written only when a lane is found.
bool LN_GamePlayHandler::FindFreeSpawn(float behindZ, float preferredX, engine::Vector3& position) {
  LN_TrafficPooling* pool = LN_TrafficPooling::Instance();
  if (!pool || pool->lines.empty()) return false;
  int mask = engine::LayerMask::GetMask({"Kinemo_Vehicle", "TrafficCar"});
  engine::Transform* spawn = SpawnPoint();
  engine::Quaternion rotation = spawn->rotation();
  engine::Vector3 at = spawn->position();
  // Brings the colliders up to date with moved transforms, so the box checks do not test old
  // positions.
  engine::Physics::SyncTransforms();
  for (int offset = 15; offset <= 145; offset += 10) {
    float z = behindZ - static_cast<float>(offset);
    // Later rows lie even further back, so none of them could pass either.
    if (z < at.z) return false;
    bool found = false;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& line : pool->lines) {
      if (!line) continue;
      float x = line->position().x;
      if (mode == Mode::TwoWay && x <= 0) continue;
      engine::Vector3 candidate{x, at.y, z};
      float gap = std::fabs(x - preferredX);
      // The distance is compared first, which spares the physics query for lanes that could not
      // win; on a tie the earlier line stays.
      if (gap < best && IsSpawnClear(candidate, rotation, mask)) {
        best = gap;
        position = candidate;
        found = true;
      }
    }
    if (found) return true;
  }
  return false;
}

bool LN_GamePlayHandler::IsSpawnClear(const engine::Vector3& position, const engine::Quaternion& rotation, int mask) {
  // The second vector holds half-sizes, so the box is 2.8 m wide, 2 m high and 31 m long. Its
  // centre lies 9.5 m ahead, so unrotated it reaches from 6 m behind the position to 25 m in
  // front.
  return !engine::Physics::CheckBox(position + rotation * engine::Vector3{0, 1, 9.5f}, {1.4f, 1, 15.5f}, rotation,
                                    mask, engine::QueryTriggerInteraction::Ignore);
}
