#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class MonoBehaviour;

namespace detail {

/// Owns every game object and runs the lifecycle hooks. Internal to the engine stand-in.
class World {
 public:
  static World& Get();

  int NextInstanceId() { return nextInstanceId_++; }
  GameObject* Adopt(std::unique_ptr<GameObject> object);
  void Attached(Component* component);

  /// While a build is open, new components wait for its end to run Awake and OnEnable.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  void ActiveChanged(GameObject* object, bool wasActiveInHierarchy);
  void EnabledChanged(MonoBehaviour* behaviour);

  void Destroy(Object* object, float delay);
  void DestroyImmediate(Object* object);
  /// True from the start of an object's destruction hooks until it is freed (for a game object,
  /// also while an ancestor is destroyed).
  static bool IsBeingDestroyed(const Object* object) { return object && object->destroying_; }

  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  /// Deferred destruction whose delay has passed, and compaction of the behaviour list.
  void EndOfFrame();

  void NotifyPause(bool paused);
  void NotifyFocus(bool focused);
  void NotifyQuit();

  /// Every live object in creation order (children included), those passed to Destroy too;
  /// not those whose destruction hooks are running.
  std::vector<GameObject*> Objects() const;
  std::vector<Ref<GameObject>> LiveObjects() const;
  void DestroyScene(int sceneHandle);

  /// Calls a hook, logging any exception it throws so the frame goes on.
  static void Guard(const char* hook, const std::function<void()>& call);

  void Reset();

 private:
  void Wake(MonoBehaviour* behaviour);
  void WakeTree(GameObject* object);
  void WakeAfterBuild(GameObject* object);
  void SleepTree(GameObject* object);
  void DestroyNow(GameObject* object);
  void DestroyNow(Component* component);
  void Forget(MonoBehaviour* behaviour);
  /// Puts the behaviours in execution order again when one was added out of it.
  void SortByExecutionOrder();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<MonoBehaviour*> behaviours_;
  std::vector<Ref<MonoBehaviour>> pendingStarts_;
  std::vector<Ref<Component>> buildPending_;
  struct PendingDestroy {
    Ref<Object> object;
    bool timed;
    double due;  // game time
  };
  std::vector<PendingDestroy> pendingDestroys_;
  int buildDepth_ = 0;
  int nextInstanceId_ = 1;
  bool objectsDirty_ = false;
  bool orderDirty_ = false;
};

}  // namespace detail
}  // namespace engine
