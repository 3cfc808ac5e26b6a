#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {

class Collision;
class Collider;
class Routine;
class Coroutine;

/// Base of scripted components: the engine calls these hooks in this order:
/// Awake, OnEnable, Start (before the first frame update), then per step FixedUpdate,
/// per frame Update and LateUpdate; OnDisable and OnDestroy at the end.
class MonoBehaviour : public Behaviour {
 public:
  ~MonoBehaviour() override;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A behaviour that does not override a per-step hook runs the base one once, which marks the
  // hook idle so the loop stops visiting it there.
  virtual void FixedUpdate() { idleHooks_ |= kIdleFixedUpdate; }
  virtual void Update() { idleHooks_ |= kIdleUpdate; }
  virtual void LateUpdate() { idleHooks_ |= kIdleLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}

  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  /// Step-wise routines owned by this component: run at once up to their first wait;
  /// stopped when the object is deactivated or the component destroyed, not when disabled.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& routine);
  void StopAllCoroutines();

  /// True between Awake and destruction.
  bool IsAwake() const { return awake_; }
  bool HasStarted() const { return started_; }

  static constexpr unsigned char kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4;
  /// Whether the per-step hook of that flag was found not to be overridden.
  bool IsHookIdle(unsigned char hook) const { return (idleHooks_ & hook) != 0; }

  /// Where the component's FixedUpdate, Update and LateUpdate run among the others': lower
  /// first, 0 by default; equal orders keep the order the components were added in.
  virtual int ExecutionOrder() const { return 0; }

  /// Calls the handler registered for a message name; false when there is none.
  bool ReceiveMessage(const std::string& name, const std::any& value);

 protected:
  MonoBehaviour() = default;
  /// Declares a handler for an engine message sent by name (SendMessage/BroadcastMessage).
  void OnMessage(std::string name, std::function<void(const std::any&)> handler);
  void OnMessage(std::string name, std::function<void()> handler);

 private:
  friend class detail::World;
  std::map<std::string, std::function<void(const std::any&)>, std::less<>> messageHandlers_;
  bool awake_ = false;
  bool started_ = false;
  unsigned char idleHooks_ = 0;
  bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
  int worldIndex_ = -1;
  int executionOrder_ = 0;  // ExecutionOrder, read once when the component is added
};

}  // namespace engine
