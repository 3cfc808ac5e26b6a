#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

namespace detail {
class World;
/// Shared by an object and every handle to it; cleared when the object dies.
struct Lifetime {
  Object* object = nullptr;
};
}  // namespace detail

/// Editor-facing visibility of an object; the game still finds hidden objects by every lookup.
enum class HideFlags { None = 0, HideInHierarchy = 1, HideInInspector = 2, DontSave = 4 };
constexpr HideFlags operator|(HideFlags a, HideFlags b) {
  return static_cast<HideFlags>(static_cast<int>(a) | static_cast<int>(b));
}

/// Base of everything the engine owns: game objects and their components.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// A component's name is its object's name.
  virtual const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  int GetInstanceID() const { return instanceId_; }
  HideFlags hideFlags = HideFlags::None;

  /// Destroys at the end of the frame (or after `delaySeconds` of game time). Safe on null.
  static void Destroy(Object* object, float delaySeconds = 0);
  /// Destroys now: disable and destroy hooks run before this returns.
  static void DestroyImmediate(Object* object);
  /// Moves the root of the object's hierarchy into the kept scene.
  static void DontDestroyOnLoad(Object* object);

  /// True once Destroy was called (the object still exists until the end of the frame).
  bool IsDestroyPending() const { return destroyPending_; }

  /// Runs once when the object is really destroyed (after OnDestroy). Returns an id for removal.
  int AddDestroyedCallback(std::function<void()> callback);
  void RemoveDestroyedCallback(int id);

  /// The token handles share; `object` turns null on destruction.
  const std::shared_ptr<detail::Lifetime>& lifetime() const { return lifetime_; }

 protected:
  Object();
  void RunDestroyedCallbacks();

 private:
  friend class detail::World;
  std::shared_ptr<detail::Lifetime> lifetime_;
  std::string name_;
  std::vector<std::pair<int, std::function<void()>>> destroyedCallbacks_;
  int nextCallbackId_ = 1;
  int instanceId_ = 0;
  bool destroyPending_ = false;
  bool destroying_ = false;  // its destruction hooks are running; it is freed when they end
  float destroyDelay_ = 0;
};

}  // namespace engine
