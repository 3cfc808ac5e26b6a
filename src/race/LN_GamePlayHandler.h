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
namespace net {
class NetworkView;
}
}  // namespace engine

class LN_PlayerHandler;

/// The race controller of a race scene: spawns the chosen car, starts the race at once, ends it
/// on the run state's crash; pause, restart, back to the menu, best scores and race analytics.
class LN_GamePlayHandler : public engine::MonoBehaviour {
 public:
  enum class Mode { OneWay = 0, TwoWay = 1, TimeAttack = 2, Bomb = 3, Freeroam = 4 };
  enum class DayOrNight { Day = 0, Night = 1 };
  /// Stored keys of the race choice the menu and the lobby leave: "Multiplayer" (encrypted, 1 for
  /// a race in a room), the mode and the catalogue car. Each reader keeps its own default.
  static constexpr const char* MultiplayerKey = "Multiplayer";
  static constexpr const char* SelectedModeIndexKey = "SelectedModeIndex";
  static constexpr const char* SelectedPlayerCarIndexKey = "SelectedPlayerCarIndex";
  /// The music slider's volume (encrypted), which the race and the menu play their music at.
  static constexpr const char* MusicVolumeKey = "MusicVolume";
  /// Followed by `ModeName`: the best score of each mode (encrypted).
  static constexpr const char* BestScoreKey = "bestScore";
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
  /// The z that puts a car behind the room's cars: 15 m behind the front car (or the rearmost
  /// traffic car, when that is further back), never before `floorZ`. The car that gave the front
  /// z leaves its forward speed in `frontSpeed` (untouched when no car stands at z >= 0).
  static float ZBehindRoomCars(float floorZ, float* frontSpeed = nullptr);
  /// The spawn point, or the controller's own transform without one.
  engine::Transform* SpawnPoint() { return spawnLocation ? spawnLocation.get() : transform(); }
  /// Players in the current room; 0 outside a room.
  static int RoomPlayerCount();
  /// Cars of the scene's vehicle registry; 0 without one.
  static int RegisteredCarCount();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine StartSequence();
  // Online half (LN_GamePlayHandlerOnline.cpp).
  engine::Routine WaitForRoom();
  engine::Routine SpawnOnline();
  /// Moves the spawn point behind the room's cars; true when it found a free lane.
  bool PlaceBehindRoom(float& speed);
  void ShiftByActorNumber();
  /// Builds the car for the whole room and readies it: run state, start speed, the room's notice.
  bool SpawnNetworkCar(float speed);
  engine::Routine UpdateStartWindow();
  /// Tells the room through the in-room hub that this player's car exists.
  void AnnounceSpawn(engine::net::NetworkView& view);
  /// Leaves the room, then disconnects from the service.
  void LeaveRoom();
  engine::Routine DisconnectWhenLeft();
  engine::Routine CheckDayTime();
  engine::Routine FinishRaceDelayed(float delay);
  bool SpawnSinglePlayer();
  void CommonSpawnEnd();
  void CommitDistance(LN_PlayerHandler* run);
  void PlayMusic();
  void BackToMenu();
};
