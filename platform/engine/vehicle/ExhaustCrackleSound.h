#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine::vehicle {

/// The engine-sound rig's muffler crackle: pops and bangs off the throttle. A crackle starts when
/// the driver lifts off after pulling at high revolutions of the car it sits in, and sets the
/// flags below until it ends; flags set from outside stay until then.
class ExhaustCrackleSound : public MonoBehaviour {
 public:
  /// Share of the engine's revolution range (0..1) above which a lift-off crackles, and above
  /// which the crackle spits flames.
  float minRevs = 0.6f;
  float fireRevs = 0.8f;
  /// Throttle (0..1) that counts as pulling, and at or below which it counts as lifted.
  float pullThrottle = 0.5f;
  float liftThrottle = 0.1f;
  /// Seconds one crackle sounds.
  float duration = 0.6f;

  /// True while a crackle plays, with flames or not.
  bool IsPlaying = false;
  /// True while a crackle with flames plays.
  bool IsPlayingFire = false;

  void Update() override;
  void OnDisable() override;

 private:
  void End();
  bool pulled_ = false;
  bool crackling_ = false;
  float until_ = 0;
};

}  // namespace engine::vehicle
