/*
 * Turns a volume's weight into a level that jumps up at once and fades linearly, and plays beats
 * whose rate and strength follow it. Update latches a higher weight, fades the level, then plays
 * when a beat is due. Enabling starts again from silence.
 */
#include "haptics/HeartbeatHaptics.h"

#include <algorithm>

#include "camera/Kinemo_Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Corvane::CarHaptics {

using engine::Mathf;

// Peak 1 fades over 12 s and peak 0.5 over 7.25 s. The 0.1 floor prevents a division by zero.
void HeartbeatHaptics::Latch(float peak) {
  level_ = peak;
  // A stronger hit fades more slowly.
  decayPerSecond_ = peak / std::max(0.1f, Mathf::Lerp(fadeShort, fadeLong, Mathf::Clamp01(peak)));
}

void HeartbeatHaptics::Awake() {
  if (volume) return;
  if (auto* camera = GetComponent<Kinemo_Camera>()) volume = camera->collisionPostVolume;
}

void HeartbeatHaptics::OnEnable() {
  level_ = 0;
  decayPerSecond_ = 0;
  nextBeat_ = 0;
}

void HeartbeatHaptics::Update() {
  if (!volume) return;
  const float w = Mathf::Clamp01(volume->weight);
  if (level_ < w) Latch(w);
  if (level_ <= 0) return;
  level_ = std::max(0.0f, level_ - decayPerSecond_ * engine::Time::deltaTime());
  if (level_ < offBelow) {
    level_ = 0;
    // Lets the first beat of the next hit play without waiting.
    nextBeat_ = 0;
    return;
  }
  const float now = engine::Time::time();
  if (now < nextBeat_) return;
  const float t = Mathf::Clamp01(level_ / fullAt);
  Haptics::Play(beat, Mathf::Lerp(strengthLow, strengthFull, t));
  // At level 0.35, t is 0.5, which gives 95 beats a minute, or one every 0.63 s.
  nextBeat_ = now + 60 / std::max(1.0f, Mathf::Lerp(bpmLow, bpmFull, t));
}

}  // namespace Corvane::CarHaptics
