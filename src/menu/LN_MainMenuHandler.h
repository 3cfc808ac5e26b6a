#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/CancellationToken.h"

namespace engine {
class Text;
namespace audio {
class AudioSource;
}
namespace vehicle {
class VehicleController;
}
}  // namespace engine
class LN_LoadingScreen;

/// The main menu: shows one catalogue car at a time on the showroom spot, buys and selects it,
/// stores the race choice and starts the race behind the loading screen.
class LN_MainMenuHandler : public engine::MonoBehaviour {
 public:
  static constexpr int ForceCleanupAfterSpawns = 5;
  static constexpr float WarmupShare = 0.7f;
  /// The race scene the next start loads (encrypted); the lobby sets it from its room too.
  static constexpr const char* SelectedSceneKey = "SelectedScene";

  /// "First Car Buy".
  struct BuyCarInfo {
    std::string car;
    int money = 0;

    template <class V>
    void Fields(V& v) {
      v("car", car);
      v("money", money);
    }
  };

  /// The scene's menu, found on first use.
  static LN_MainMenuHandler* Instance();
  /// The running race-scene load, or null.
  static std::shared_ptr<engine::AsyncOperation> async();
  /// Progress of the current race-scene load; never moves back during one load.
  static float LoadingProgress();

  std::string oops, notEnoughMoney, youWantBuy, yes, no;
  engine::Ref<engine::Transform> carSpawnLocation;
  engine::Ref<engine::Text> carPrice;
  engine::Ref<engine::GameObject> buyCarButton;
  engine::Ref<engine::GameObject> selectCarButton;
  engine::Ref<engine::Text> vehicleNameText;

  engine::Ref<engine::vehicle::VehicleController> currentCar;
  int carIndex = 0;
  int spawnedCarIndex = -1;
  bool loadingCar = false;
  bool spawnWorkerRunning = false;
  int spawnsSinceCleanup = 0;
  engine::audio::AudioSource* mainMenuSoundtrack = nullptr;
  /// How a confirmed purchase marks the car owned; CarManager's by default.
  std::function<engine::AsyncTask<bool>(int)> buyCarOperation;

  void PositiveCarIndex();
  void NegativeCarIndex();
  void RequestSpawn();
  void UpdateCarInfoUI(int index);
  /// The purchase flow; fire-and-forget.
  void BuyCar();
  void SelectCar();
  void SelectScene(const std::string& levelName);
  void SelectMode(int modeIndex);
  void SetMultiplayer(int state);
  void StartRace();

  static engine::AsyncTask<void> LoadRaceScene(std::string sceneName);
  static void ReportLoadingProgress(LN_LoadingScreen* screen, float warmup, float load);
  static void WarmUpAllMaps();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  /// Keeps every in-room hub of the scene that has a view (the last one found is the Instance)
  /// and destroys the others.
  static void AdoptNetplayHubs();
  static engine::AsyncTask<void> SpawnWorker(engine::Ref<LN_MainMenuHandler> self);
  static engine::AsyncTask<void> Purchase(engine::Ref<LN_MainMenuHandler> self);
  engine::AsyncTask<void> SpawnOne(int index, engine::CancellationToken token);
  void Place(const engine::Prefab& car);
  void StartMusic();
  bool IsFreeOrUnlocked(int index) const;
  int Price(int index) const;
};
