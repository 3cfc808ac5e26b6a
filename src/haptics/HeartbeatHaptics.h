#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Volume.h"
#include "haptics/HapticEffect.h"

namespace Corvane::CarHaptics {

/// A fading heartbeat after a hard hit seen from the hood view: follows the weight of the
/// camera's collision post-processing volume.
class HeartbeatHaptics : public engine::MonoBehaviour {
 public:
  /// The volume to watch; unset, the car camera's collision volume on this object.
  engine::Ref<engine::render::Volume> volume;
  HapticSpec beat = HapticSpec::Global(Haptics::Effect::Heartbeat);
  /// Level at and above which the beat has full rate and strength.
  float fullAt = 0.7f;
  float offBelow = 0.05f;
  float bpmLow = 60;
  float bpmFull = 130;
  float strengthLow = 0.35f;
  float strengthFull = 1;
  /// Seconds a light knock and a full-force crash take to calm down.
  float fadeShort = 2.5f;
  float fadeLong = 12;

  float Level() const { return level_; }
  void Latch(float peak);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  float level_ = 0;
  float decayPerSecond_ = 0;
  float nextBeat_ = 0;
};

}  // namespace Corvane::CarHaptics
