#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "ui/GroupTweenLerp.h"

namespace UITween {

/// Switches a panel on and off with fades: on fades in at `_speed` and runs the enable handlers of the
/// panel again; off fades out at `_speedD` and deactivates the panel once invisible.
class GroupState : public engine::MonoBehaviour {
 public:
  float _speed = 5;
  float _speedD = 3;
  /// The last state set; reading and writing it has no side effect.
  bool State = false;
  engine::Ref<GroupTweenLerp> _tween;

  void SetState(bool on);
};

}  // namespace UITween
