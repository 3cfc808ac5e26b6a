#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/QualitySettings.h"
#include "engine/tasks/Routine.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

class LN_PlayerHandler;

/// The race controller of a race scene: spawns the chosen car, starts the race at once, ends it
/// on the run state's crash; pause, restart, back to the menu, best scores and race analytics.
class LN_GamePlayHandler : public engine::MonoBehaviour {
 public:
  enum class Mode { OneWay = 0, TwoWay = 1, TimeAttack = 2, Bomb = 3, Freeroam = 4 };
  enum class DayOrNight { Day = 0, Night = 1 };
  /// The member name: the analytics' mode and the best-score key's ending.
  static std::string_view ModeName(Mode mode);

  static LN_GamePlayHandler* Instance();
  /// The catalogue name of the car at this index, clamped to the catalogue; "" without one.
  static std::string CatalogueCarName(int index);

  DayOrNight dayOrNight = DayOrNight::Day;
  bool playerHighbeamOn = false;
  Mode mode = Mode::OneWay;
  bool angleHelper = true;
  bool volumetricLights = true;
  engine::render::ShadowmaskMode shadowmaskMode = engine::render::ShadowmaskMode::DistanceShadowmask;
  engine::Ref<engine::Transform> spawnLocation;
  engine::Ref<LN_PlayerHandler> player;
  engine::Ref<engine::CanvasGroup> startLoading;
  int selectedCarIndex = 0;
  int selectedModeIndex = 0;
  bool gameStarted = false;
  bool paused = false;
  float minimumSpeed = 20;
  /// km/h.
  float startSpeed = 60;
  engine::Ref<engine::audio::AudioSource> gameplaySoundtrack;
  bool isMultiplayer = false;
  int initialBounceCount = 2;

  /// Real time since start at the last spawn; spawns in this application run.
  static float RaceStartTime();
  static int raceIndex();

  static engine::StaticEvent<> OnCountDownStarted;
  static engine::StaticEvent<> OnRaceStarted;
  static engine::StaticEvent<LN_PlayerHandler*> OnPlayerSpawned;
  static engine::StaticEvent<LN_PlayerHandler*, const std::array<int, 4>&> OnPlayerDied;
  static engine::StaticEvent<> OnPaused;
  static engine::StaticEvent<> OnResumed;

  void Paused();
  void MainMenu();
  void RestartGame();
  void CrashedPlayer(LN_PlayerHandler* crashed, const std::array<int, 4>& scores);
  void FinishRace();
  void ReportRaceQuit(std::string_view action);
  void StartRaceDelayed();
  void ContinueRaceStart();
  void ApplyVolumetricLights();
  void CheckNetworkPlayers() {}
  /// A clear lane behind the rearmost car: searched 15..145 m behind `behindZ`.
  bool FindFreeSpawn(float behindZ, float preferredX, engine::Vector3& position);
  bool IsSpawnClear(const engine::Vector3& position, const engine::Quaternion& rotation, int mask);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine StartSequence();
  engine::Routine CheckDayTime();
  engine::Routine FinishRaceDelayed(float delay);
  bool SpawnSinglePlayer();
  void CommonSpawnEnd();
  void CommitDistance(LN_PlayerHandler* run);
  void PlayMusic();
  void BackToMenu();
};
