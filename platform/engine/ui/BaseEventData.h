#pragma once

namespace engine {

class EventSystem;

/// What every UI event carries: the event system and whether a handler used it up.
struct BaseEventData {
  explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
  virtual ~BaseEventData() = default;

  EventSystem* eventSystem = nullptr;
  bool used = false;
  void Use() { used = true; }
  void Reset() { used = false; }
};

}  // namespace engine
