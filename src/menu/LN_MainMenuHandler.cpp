/*
 * Runs the showroom menu: browsing and buying cars, storing the race choice, and loading the race
 * scene. Stepping through cars only changes carIndex; a single worker spawns until the car on
 * display matches it, so quick presses do not pile up loads. Choices are stored under preference
 * keys, from which StartRace reads the scene. Starting a race covers the view, warms up shaders,
 * then loads; that path is static and keeps its state in MenuStatics, because the menu object may
 * go away while it runs. Member work that awaits holds a Ref to the menu and checks it after
 * resuming.
 */
#include "menu/LN_MainMenuHandler.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "account/CarManager.h"
#include "account/PlayerCars.h"
#include "account/PlayerManager.h"
#include "community/PenaltyNotice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/QualitySettings.h"
#include "engine/services/AnalyticsService.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/OperationCanceledException.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleApi.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleLights.h"
#include "menu/LN_LoadingScreen.h"
#include "menu/ShadersCompiler.h"
#include "online/LN_NetplayHandler.h"
#include "online/LN_NetplayObserver.h"
#include "progression/Tally.h"
#include "race/LN_CreateAudioSource.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_LanerunnerProperties.h"
#include "race/MapList.h"
#include "rendering/SceneGraphicsStateWarmup.h"
#include "ui/Popup.h"

using engine::EncryptedPrefs;
using engine::PlayerPrefs;
using engine::vehicle::VehicleApi;
using engine::vehicle::VehicleController;

namespace {

// Only the showroom's sliding and tilting: freeze position x (2), position z (8), rotation y (32).
constexpr int kShowroomConstraints = 2 + 8 + 32;

// State that must outlast a single menu object: the static loading path still uses it after the
// menu's scene has been replaced.
struct MenuStatics {
  engine::Ref<LN_MainMenuHandler> instance;
  std::shared_ptr<engine::AsyncOperation> async;
  float loadingProgress = 0;
  // From the start press until `async` exists: the fade and the warm-up come first.
  bool loadStarting = false;
};

MenuStatics& Statics() {
  static MenuStatics statics;
  // A function-local static is initialised once, so the reset callback is registered a single time
  // however often this is called.
  static const bool registered = engine::OnReset([] { statics = MenuStatics{}; });
  (void)registered;
  return statics;
}

int CatalogueCount() {
  auto catalogue = PlayerCars::Instance();
  return catalogue ? catalogue->Count() : 0;
}

}  // namespace

LN_MainMenuHandler* LN_MainMenuHandler::Instance() {
  MenuStatics& statics = Statics();
  if (!statics.instance) statics.instance = engine::FindObjectOfType<LN_MainMenuHandler>(true);
  return statics.instance.get();
}

std::shared_ptr<engine::AsyncOperation> LN_MainMenuHandler::async() { return Statics().async; }

float LN_MainMenuHandler::LoadingProgress() { return Statics().loadingProgress; }

void LN_MainMenuHandler::AdoptNetplayHubs() {
  for (LN_NetplayHandler* hub : engine::FindObjectsOfType<LN_NetplayHandler>(true)) {
    if (!hub->GetComponent<engine::net::NetworkView>())
      Destroy(hub->gameObject());
    else
      hub->SetInstance();
  }
}

void LN_MainMenuHandler::Awake() {
  // The time scale outlives a scene, so a value left by the previous one is undone here.
  engine::Time::SetTimeScale(1);
  AdoptNetplayHubs();
  // A room's observer left from the last online race goes; the lobby makes a fresh one.
  if (auto* observer = engine::FindObjectOfType<LN_NetplayObserver>(true)) Destroy(observer->gameObject());
  StartMusic();
  PlayerManager::Instance()->SyncWithServer().Forget();
  int count = CatalogueCount();
  // A saved index may lie beyond the catalogue: with 10 cars a stored 12 becomes 9. The max keeps
  // the upper bound at 0 for an empty catalogue, since clamp needs a valid range.
  carIndex =
      std::clamp(PlayerPrefs::GetInt(LN_GamePlayHandler::SelectedPlayerCarIndexKey, 0), 0, std::max(count - 1, 0));
  RequestSpawn();
}

void LN_MainMenuHandler::Start() { Moderation::PenaltyNotice::ShowPending(); }

void LN_MainMenuHandler::OnDestroy() {
  // Another menu may already hold the slot, so an object clears it only if it is the one
  // registered.
  if (Statics().instance.get() == this) Statics().instance.reset();
}

void LN_MainMenuHandler::StartMusic() {
  auto properties = LN_LanerunnerProperties::Instance();
  if (!properties || properties->mainMenuClips.empty()) return;
  // The upper bound is exclusive, so the pick is a valid index into the non-empty list.
  int pick = engine::Random::Range(0, static_cast<int>(properties->mainMenuClips.size()));
  auto clip = LN_LanerunnerProperties::Clip(properties->mainMenuClips[static_cast<size_t>(pick)]);
  mainMenuSoundtrack = LN_CreateAudioSource::NewAudioSource(
      gameObject(), "Main Menu Soundtrack", 0, 0, EncryptedPrefs::GetFloat(LN_GamePlayHandler::MusicVolumeKey, 0.35f),
      clip, true, true, false);
  // Lets the music play on while the audio listener is paused.
  if (mainMenuSoundtrack) mainMenuSoundtrack->ignoreListenerPause = true;
}

void LN_MainMenuHandler::PositiveCarIndex() {
  int count = CatalogueCount();
  if (count < 1) return;
  // Wraps at the end: with 10 cars, index 9 is followed by 0.
  carIndex = carIndex + 1 >= count ? 0 : carIndex + 1;
  RequestSpawn();
}

void LN_MainMenuHandler::NegativeCarIndex() {
  int count = CatalogueCount();
  if (count < 1) return;
  // Wraps the other way: with 10 cars, index 0 is followed by 9.
  carIndex = carIndex - 1 < 0 ? count - 1 : carIndex - 1;
  RequestSpawn();
}

void LN_MainMenuHandler::RequestSpawn() {
  UpdateCarInfoUI(carIndex);
  // A running worker reads carIndex again after each spawn.
  if (!spawnWorkerRunning) SpawnWorker(engine::Ref<LN_MainMenuHandler>(this)).Forget();
}

// Loads one car at a time until the display catches up with carIndex. If car 3 is loading while
// the player steps on to 5, the loop finishes 3, sees the difference and loads 5; car 4 is never
// loaded. The starting spawnedCarIndex of -1 makes the first request spawn even for index 0.
engine::AsyncTask<void> LN_MainMenuHandler::SpawnWorker(engine::Ref<LN_MainMenuHandler> self) {
  self->spawnWorkerRunning = true;
  self->loadingCar = true;
  engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(self.get());
  try {
    while (self && self->spawnedCarIndex != self->carIndex) {
      int target = self->carIndex;
      co_await self->SpawnOne(target, token);
      if (token.IsCancellationRequested() || !self) break;
      // Recorded even if no car could be placed, so a missing prefab does not loop for ever. An
      // exception skips this line, and the next request tries the index again.
      self->spawnedCarIndex = target;
      ++self->spawnsSinceCleanup;
      // Assets are unloaded once the player has settled on a car, or after every fifth spawn
      // during long browsing, so that discarded cars do not pile up in memory.
      if (target == self->carIndex || self->spawnsSinceCleanup >= ForceCleanupAfterSpawns) {
        engine::Resources::UnloadUnusedAssets();
        self->spawnsSinceCleanup = 0;
      }
    }
  } catch (const engine::OperationCanceledException&) {
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Showroom car spawn failed: ") + e.what());
  }
  // Runs after errors as well; a flag left set would block later spawns and purchases.
  if (self) {
    self->spawnWorkerRunning = false;
    self->loadingCar = false;
  }
}

engine::AsyncTask<void> LN_MainMenuHandler::SpawnOne(int index, engine::CancellationToken token) {
  engine::Ref<LN_MainMenuHandler> self(this);
  auto catalogue = PlayerCars::Instance();
  if (!catalogue) co_return;
  CarManager* cars = CarManager::Instance();
  // A free or unlocked car is claimed when first displayed, because SelectCar stores only owned
  // cars.
  if (!cars->IsOwned(index) && IsFreeOrUnlocked(index)) co_await cars->BuyCar(index);
  if (!self) co_return;
  // The old car goes before the new one loads, so two never share the spot; it stays empty if the
  // load yields nothing.
  if (self->currentCar) {
    engine::Object::Destroy(self->currentCar->gameObject());
    self->currentCar.reset();
  }
  engine::PrefabRef car = co_await catalogue->LoadCarAsync(index, false, token);
  if (self && car && *car) self->Place(*car);
}

// Puts the car one unit above the spot, or above the menu object itself when no spot is set. The
// constraints leave vertical movement free, so it can drop to the floor.
void LN_MainMenuHandler::Place(const engine::Prefab& car) {
  engine::Transform* at = carSpawnLocation ? carSpawnLocation.get() : transform();
  VehicleController* spawned =
      VehicleApi::SpawnVexa(car, at->position() + engine::Vector3{0, 1, 0}, at->rotation(), false, false, false);
  if (!spawned) return;
  currentCar = spawned;
  if (engine::Rigidbody* body = spawned->Rigid()) body->SetConstraints(kShowroomConstraints);
  if (auto* lights = spawned->Lights()) {
    lights->lowBeamHeadlights = true;
    lights->highBeamHeadlights = false;
  }
  VehicleApi::RegisterPlayerVehicle(spawned, false, false);
}

// An index without a catalogue row counts as neither free nor unlocked.
bool LN_MainMenuHandler::IsFreeOrUnlocked(int index) const {
  auto catalogue = PlayerCars::Instance();
  const PlayerCars::Cars* row = catalogue ? catalogue->Row(index) : nullptr;
  return row && (row->price <= 0 || row->unlocked);
}

int LN_MainMenuHandler::Price(int index) const {
  auto catalogue = PlayerCars::Instance();
  const PlayerCars::Cars* row = catalogue ? catalogue->Row(index) : nullptr;
  return row ? row->price : 0;
}

// Shows either the buy button or the select button, never both. The price is written only for a
// car that must still be bought.
void LN_MainMenuHandler::UpdateCarInfoUI(int index) {
  bool usable = CarManager::Instance()->IsOwned(index) || IsFreeOrUnlocked(index);
  if (buyCarButton) {
    if (auto* label = buyCarButton->GetComponentInChildren<engine::Text>(true); label && usable) label->SetText("");
    buyCarButton->SetActive(!usable);
  }
  if (selectCarButton) selectCarButton->SetActive(usable);
  if (!usable && carPrice) carPrice->SetText(engine::Format("$ {0:F0}", Price(index)));
}

void LN_MainMenuHandler::BuyCar() { Purchase(engine::Ref<LN_MainMenuHandler>(this)).Forget(); }

// Checks ownership and balance, asks for confirmation, then charges and marks the car owned. The
// checks are repeated after the popup, because the state may change while it is open. Nothing
// starts while a showroom car is loading.
engine::AsyncTask<void> LN_MainMenuHandler::Purchase(engine::Ref<LN_MainMenuHandler> self) {
  if (self->loadingCar) co_return;
  CarManager* cars = CarManager::Instance();
  // The car confirmed is the car bought, whatever the player steps to meanwhile.
  const int index = self->carIndex;
  if (cars->IsOwned(index)) {
    engine::Debug::LogError("Car is already owned!");
    co_return;
  }
  auto catalogue = PlayerCars::Instance();
  const PlayerCars::Cars* row = catalogue ? catalogue->Row(index) : nullptr;
  if (!row) co_return;
  const int price = row->price;
  PlayerManager* player = PlayerManager::Instance();
  // The stored flag limits this event to one report, and nothing is sent unless the tally setting
  // is 1. The money reported is the balance before any charge.
  if (PlayerPrefs::GetInt(Tally::EnabledKey, 0) == 1 && PlayerPrefs::GetInt("BoughtCarSomeday", 0) == 0) {
    engine::services::AnalyticsService::ReportEvent("First Car Buy",
                                                    engine::JsonUtility::ToJson(BuyCarInfo{row->playerCar, player->Money()}));
    PlayerPrefs::SetInt("BoughtCarSomeday", 1);
  }
  if (player->Money() < price) {
    PopupSystem::Popup::AddPop(PopupSystem::PopupData(self->oops, self->notEnoughMoney, {PopupSystem::PopupButtonData("OK")}));
    co_return;
  }
  // The button order matters: No is 0 and Yes is 1, the value tested below.
  auto popup = std::make_shared<PopupSystem::PopupData>(
      "?", self->youWantBuy, std::vector<PopupSystem::PopupButtonData>{{self->no}, {self->yes}});
  engine::TaskCompletionSource<int> answer;
  popup->CompletionSource = answer;
  PopupSystem::Popup::AddPop(popup);
  int pressed = -1;
  try {
    pressed = co_await answer.Task();
  } catch (const engine::OperationCanceledException&) {
    co_return;  // closed without an answer
  }
  if (pressed != 1 || !self) co_return;
  // Fetched again because the wait may have lasted long enough for the earlier pointers to go
  // stale.
  player = PlayerManager::Instance();
  cars = CarManager::Instance();
  if (cars->IsOwned(index) || self->loadingCar || player->Money() < price) co_return;
  // Charged before the purchase is awaited, so the same money cannot be spent elsewhere meanwhile.
  // With 800 in hand and a price of 500 the balance drops to 300, and a false result brings it
  // back to 800.
  player->ConsumeMoney(price);
  engine::AsyncTask<bool> buying = self->buyCarOperation ? self->buyCarOperation(index) : cars->BuyCar(index);
  bool bought = co_await std::move(buying);
  if (!bought) {
    // The refund does not depend on the menu, so it is made even if the menu has been destroyed by
    // then.
    PlayerManager::Instance()->AddMoney(price);
    engine::Debug::LogError(engine::Format("Buying car {0} failed; {1} refunded.", index, price));
  }
  // Refreshes the car now on display, which may no longer be the one bought.
  if (self) self->UpdateCarInfoUI(self->carIndex);
}

void LN_MainMenuHandler::SelectCar() {
  // An unowned car on display leaves the earlier selection in place.
  if (CarManager::Instance()->IsOwned(carIndex))
    PlayerPrefs::SetInt(LN_GamePlayHandler::SelectedPlayerCarIndexKey, carIndex);
}

void LN_MainMenuHandler::SelectScene(const std::string& levelName) {
  EncryptedPrefs::SetString(LN_MainMenuHandler::SelectedSceneKey, levelName);
}

void LN_MainMenuHandler::SelectMode(int modeIndex) {
  EncryptedPrefs::SetInt(LN_GamePlayHandler::SelectedModeIndexKey, modeIndex);
}

void LN_MainMenuHandler::SetMultiplayer(int state) {
  EncryptedPrefs::SetInt(LN_GamePlayHandler::MultiplayerKey, state);
  // A nonzero state starts shader warm-up for all listed maps ahead of the race start.
  if (state != 0) WarmUpAllMaps();
}

// The two guards cover successive phases: loadStarting the fade and warm-up, the async operation
// the load itself. Together they make repeated presses harmless until the load is done.
void LN_MainMenuHandler::StartRace() {
  if (Statics().loadStarting) return;
  if (auto running = async(); running && !running->isDone()) return;
  SelectCar();
  std::string scene = EncryptedPrefs::GetString(LN_MainMenuHandler::SelectedSceneKey, "");
  if (scene.empty()) {
    engine::Debug::LogWarning("No race scene chosen yet; staying in the menu.");
    return;
  }
  LoadRaceScene(std::move(scene)).Forget();
}

// Static and started without a menu reference, so it can go on when the new scene removes the
// menu. With no loading screen it loads directly, without fade or warm-up.
engine::AsyncTask<void> LN_MainMenuHandler::LoadRaceScene(std::string sceneName) {
  LN_LoadingScreen* screen = LN_LoadingScreen::Instance();
  if (!screen) {
    engine::SceneManager::LoadScene(sceneName);
    co_return;
  }
  engine::Ref<LN_LoadingScreen> shown(screen);
  // Must be cleared for each load, because ReportLoadingProgress keeps the highest value seen.
  Statics().loadingProgress = 0;
  Statics().loadStarting = true;
  shown->SetState(true);
  // Showing the screen does not drop an earlier warm-up message, so that is done here.
  shown->ClearProgressText();
  // Warm-up and loading can stall frames, so they wait until the screen covers the view.
  co_await shown->WaitUntilOpaque();
  try {
    int quality = engine::render::QualitySettings::GetQualityLevel();
    WarmUpProgress report = [shown](float progress, int done, int total) {
      if (!shown) return;
      ReportLoadingProgress(shown.get(), progress, 0);
      shown->ShowShaderProgress(done, total);
    };
    co_await SceneGraphicsStateWarmup::WarmUpSceneAsync(sceneName, quality, std::move(report),
                                                        engine::CancellationToken::None());
  } catch (const std::exception& e) {
    // Warm-up is optional: a failure is logged and the scene loads anyway.
    engine::Debug::LogException(e);
  }
  auto load = engine::SceneManager::LoadSceneAsync(sceneName);
  // Stored before loadStarting is cleared, so StartRace finds no gap between its two guards.
  Statics().async = load;
  Statics().loadStarting = false;
  while (load && !load->isDone()) {
    // The warm-up share counts as full from here, even if warm-up failed. The screen is looked up
    // each frame because it may go away during the load.
    ReportLoadingProgress(LN_LoadingScreen::Instance(), 1, load->progress());
    co_await engine::Task::NextFrame();
  }
}

// Joins both phases into one bar: warm-up fills the first 0.7 and loading the rest, with a load
// value of 0.9 counting as complete. Warm-up at 0.5 gives 0.35; finished warm-up with a load of
// 0.45 gives 0.7 + 0.5 * 0.3 = 0.85. Lower values than before are ignored.
void LN_MainMenuHandler::ReportLoadingProgress(LN_LoadingScreen* screen, float warmup, float load) {
  float p = warmup * WarmupShare + engine::Mathf::Clamp01(load / 0.9f) * (1 - WarmupShare);
  float& shown = Statics().loadingProgress;
  shown = std::max(shown, p);
  if (screen) screen->SetProgress(shown);
}

// Hands the map names to the compiler at the current quality level. Without a compiler or a map
// list it does nothing, and the chosen scene is still warmed up in LoadRaceScene.
void LN_MainMenuHandler::WarmUpAllMaps() {
  ShadersCompiler* compiler = ShadersCompiler::GetInstance();
  auto list = MapList::Instance();
  if (!compiler || !list) return;
  std::vector<std::string> names;
  for (const MapList::Map& map : list->maps) names.push_back(map.referenceName);
  compiler->StartCompiling(names, engine::render::QualitySettings::GetQualityLevel());
}
