#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine

/// The online end of the road: when the leading car passes teleportDistance the master fades
/// every screen to black, waits until every player reports black ("ClEye"), sends every car back
/// to the spawn points and opens the screens again. Offline it does nothing.
class LN_MultiplayerTeleport : public engine::MonoBehaviour {
 public:
  /// The z (m) beyond which the leading car starts a teleport.
  static constexpr float teleportDistance = 8000;
  /// Seconds the master waits after a teleport before it finishes another.
  static constexpr float CoolDown = 6;
  /// Seconds after which a screen that stayed closed opens on its own.
  static constexpr float GiveUp = 10;

  /// Set when the component is created.
  static LN_MultiplayerTeleport* Instance();

  /// Car i goes to spawn point i modulo the count.
  std::vector<engine::Ref<engine::Transform>> spawnPoints;
  /// The full-screen black overlay; its opacity is the fade.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::PrefabRef finishPrefab;
  float finishXOffset = 0;
  float finishYOffset = 0;
  engine::Ref<engine::GameObject> finishSpawned;
  /// The z shift of the spawn points at a teleport: a whole number of floating-origin chunks.
  float backDistance = 0;
  /// The master's cool-down (s), never below 0.
  float timeout = 0;
  /// Game time when the local close started.
  float startTime = 0;
  /// The local screen is closing or closed.
  bool inProcess = false;

  /// The overlay is fully opaque.
  bool IsBlackScreen() const;
  /// Every player of the room reports a black screen (true for an empty room).
  static bool IsAllClosed();
  /// Master only: sends every registered car to its spawn point.
  void TeleportAll();
  void StartClose();
  void StartOpen();
  /// The per-frame fade and the local player's "ClEye".
  void UpdateState();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  /// The master's part of a frame: start a close, run the cool-down, finish a teleport.
  void UpdateMaster();
};
