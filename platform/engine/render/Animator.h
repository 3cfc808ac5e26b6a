#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine::render {

/// An animation state machine: the animation is scene data; the stand-in records the triggers set.
class Animator : public Behaviour {
 public:
  void SetTrigger(const std::string& name) { triggers_.push_back(name); }
  const std::vector<std::string>& triggers() const { return triggers_; }

 private:
  std::vector<std::string> triggers_;
};

}  // namespace engine::render
