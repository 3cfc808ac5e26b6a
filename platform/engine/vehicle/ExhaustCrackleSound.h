#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine::vehicle {

/// The engine-sound rig's muffler crackle: pops and bangs off the throttle.
class ExhaustCrackleSound : public MonoBehaviour {
 public:
  /// True while a crackle plays, with flames or not.
  bool IsPlaying = false;
  /// True while a crackle with flames plays.
  bool IsPlayingFire = false;
};

}  // namespace engine::vehicle
