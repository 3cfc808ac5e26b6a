#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine::render {

/// An animation state machine: the animation is scene data; the stand-in records the triggers set.
class Animator : public Behaviour {
 public:
  void SetTrigger(const std::string& name) {
    triggers_.push_back(name);
    for (const auto& [trigger, event] : events_)
      if (trigger == name) event();
  }
  const std::vector<std::string>& triggers() const { return triggers_; }

  /// An animation event of the clip a trigger plays (scene data): runs when the trigger is set.
  void AddTriggerEvent(std::string trigger, std::function<void()> event) {
    events_.emplace_back(std::move(trigger), std::move(event));
  }

 private:
  std::vector<std::string> triggers_;
  std::vector<std::pair<std::string, std::function<void()>>> events_;
};

}  // namespace engine::render
