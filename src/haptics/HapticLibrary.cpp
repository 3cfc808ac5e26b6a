/*
 * Turns each built-in effect into a playable pattern from hard-coded tables. Pattern rejects
 * values outside the enum's range, then looks in a shared cache; on a miss it builds a
 * HapticPattern from Haptics::EffectName, Describe and Notes and stores it before returning. The
 * cache is cleared by the engine's reset hook and by ResetForDomainReload, after which the next
 * request builds a new object with a new id. Notes and Describe are separate switches over the
 * same enum, so a new effect needs a case in both, plus its entry in EffectName.
 */
#include "haptics/HapticLibrary.h"

#include <map>

#include "engine/core/Reset.h"
#include "haptics/HapticPattern.h"

namespace Corvane {

namespace {

using E = HapticNote::Envelope;

// Held in a function so that the map is built on first use, whatever order the static initialisers
// of different source files run in.
std::map<Haptics::Effect, std::shared_ptr<HapticPattern>>& Cache() {
  static std::map<Haptics::Effect, std::shared_ptr<HapticPattern>> cache;
  return cache;
}

// The value is never read; initialising it is what registers the reset handler.
const bool registered = engine::OnReset([] { Cache().clear(); });

bool InTable(Haptics::Effect effect) {
  const auto value = static_cast<std::int32_t>(effect);
  return value >= 0 && value < Haptics::EffectCount;
}

}  // namespace

// Taps read as time, intensity, sharpness; continuous notes add a duration and an envelope, with
// all times in ms from the pattern's start. Pattern doesn't call Validate, so entries here have to
// keep to its ranges themselves: times from 0, durations from 1, intensity and sharpness within
// 0..1.
std::vector<HapticNote> HapticLibrary::Notes(Haptics::Effect effect) {
  using Ef = Haptics::Effect;
  switch (effect) {
    case Ef::Tick: return {T(0, 0.5f, 1)};
    case Ef::LightClick: return {T(0, 0.55f, 0.7f)};
    case Ef::Click: return {T(0, 0.8f, 0.6f)};
    case Ef::SoftTick: return {T(0, 0.35f, 0.3f)};
    case Ef::SoftClick: return {T(0, 0.6f, 0.2f), C(0, 0.3f, 0.2f, 30, E::Decay)};
    case Ef::HeavyClick: return {T(0, 1, 0.5f), C(0, 0.6f, 0.4f, 30, E::Decay)};
    case Ef::RigidClick: return {T(0, 0.9f, 1)};
    // The tap and its tail start together. Halfway through, at 40 ms, Decay has a gain of 0.25, so
    // the tail is down to 0.8 * 0.25 = 0.2.
    case Ef::Thud: return {T(0, 1, 0.1f), C(0, 0.8f, 0.1f, 80, E::Decay)};
    case Ef::DoubleClick: return {T(0, 0.8f, 0.6f), T(90, 0.8f, 0.6f)};
    case Ef::Success: return {T(0, 0.6f, 0.6f), T(110, 1, 0.6f)};
    case Ef::Warning: return {T(0, 1, 0.5f), T(120, 0.6f, 0.5f)};
    case Ef::Failure:
      return {T(0, 0.7f, 0.5f), T(80, 0.7f, 0.5f), T(160, 1, 0.4f), C(160, 0.7f, 0.2f, 80, E::Decay)};
    case Ef::Heartbeat: return {T(0, 1, 0.3f), C(0, 0.5f, 0.2f, 40, E::Decay), T(150, 0.6f, 0.2f)};
    // The gaps shrink from 160 to 100 to 60 ms while the intensity falls, which is what makes it
    // read as a bounce.
    case Ef::Bounce: return {T(0, 1, 0.5f), T(160, 0.6f, 0.5f), T(260, 0.35f, 0.5f), T(320, 0.2f, 0.5f)};
    case Ef::Knock:
      return {T(0, 1, 0.2f), C(0, 0.5f, 0.15f, 40, E::Decay), T(130, 1, 0.2f), C(130, 0.5f, 0.15f, 40, E::Decay)};
    case Ef::Countdown:
      return {T(0, 0.5f, 1), T(250, 0.5f, 1), T(500, 0.5f, 1), T(750, 1, 0.5f), C(750, 0.6f, 0.4f, 30, E::Decay)};
    case Ef::Buzz: return {C(0, 0.8f, 0.9f, 120, E::Flat)};
    case Ef::Rumble: return {C(0, 0.7f, 0.1f, 200, E::Flat)};
    // Pulse peaks 12% of the way in, about 26 ms here, then sags to 65% by 121 ms and is silent at
    // 220 ms.
    case Ef::Swell: return {C(0, 0.8f, 0.5f, 220, E::Pulse)};
    case Ef::RiseQuick: return {C(0, 1, 0.5f, 120, E::Rise)};
    case Ef::RiseSlow: return {C(0, 1, 0.4f, 400, E::Rise)};
    case Ef::Fall: return {C(0, 1, 0.5f, 120, E::Fall)};
    case Ef::Pulses:
      // Each pulse ends 60 ms before the next begins. Shaped notes must not overlap, or Validate
      // warns that iOS drops the later envelope.
      return {C(0, 0.5f, 0.3f, 60, E::Pulse), C(120, 0.5f, 0.3f, 60, E::Pulse), C(240, 0.5f, 0.3f, 60, E::Pulse)};
    case Ef::Crackle: return {T(0, 0.9f, 0.25f), T(70, 0.6f, 0.2f), T(180, 0.8f, 0.3f), T(260, 0.4f, 0.2f)};
    // The decay ends at 100 ms and the roll starts at 230 ms, so the two shaped notes stay clear
    // of each other.
    case Ef::Thunder: return {T(0, 1, 0.75f), C(0, 1, 0.35f, 100, E::Decay), C(230, 0.55f, 0.12f, 220, E::Fall)};
    case Ef::ThunderFar: return {C(0, 0.5f, 0.1f, 260, E::Pulse)};
    default: return {};
  }
}

std::string HapticLibrary::Describe(Haptics::Effect effect) {
  using Ef = Haptics::Effect;
  switch (effect) {
    case Ef::Tick: return "faintest, sharpest hit: picker detents, scroll steps";
    case Ef::LightClick: return "quiet click: toggles, small buttons";
    case Ef::Click: return "the default button press";
    case Ef::SoftTick: return "dull tick: fine scrubbing";
    case Ef::SoftClick: return "rounded click, no edge: gentle controls, cancel";
    case Ef::HeavyClick: return "click with body: primary actions, shutter";
    case Ef::RigidClick: return "hardest, sharpest: switch, lock, snap to grid";
    case Ef::Thud: return "dull heavy hit with a tail: landing, collision";
    case Ef::DoubleClick: return "two clicks: switching on, record start and stop";
    case Ef::Success: return "light then strong: saved, completed";
    case Ef::Warning: return "strong then light";
    case Ef::Failure: return "three hits then a low buzz: refused, error";
    case Ef::Heartbeat: return "lub-dub: tension, low fuel";
    case Ef::Bounce: return "a hit then smaller hits at shrinking gaps: elastic snap, overscroll";
    case Ef::Knock: return "two heavy dull hits: blocked, hitting a limit";
    case Ef::Countdown: return "tick, tick, tick, heavy click: race start";
    case Ef::Buzz: return "flat and sharp: long-press hold, alarm";
    case Ef::Rumble: return "flat and dull: damage, off-road";
    case Ef::Swell: return "rises then falls: charging, pull to refresh, boost";
    case Ef::RiseQuick: return "ramp up: gauge filling";
    case Ef::RiseSlow: return "long ramp up: building tension";
    case Ef::Fall: return "ramp down: release, power down";
    case Ef::Pulses: return "three soft pulses: notification";
    case Ef::Crackle: return "a burst of dull pops: exhaust on the overrun";
    case Ef::Thunder: return "a crack and a rolling rumble: thunder overhead";
    case Ef::ThunderFar: return "the roll without the crack: thunder a long way off";
    default: return "plays nothing";
  }
}

std::shared_ptr<HapticPattern> HapticLibrary::Pattern(Haptics::Effect effect) {
  if (!InTable(effect)) return nullptr;
  auto& cache = Cache();
  // A hit hands out the shared object itself, so an edit to it is seen by everyone holding that
  // pattern.
  if (auto found = cache.find(effect); found != cache.end() && found->second) return found->second;
  auto pattern = std::make_shared<HapticPattern>();
  pattern->name = Haptics::EffectName(effect);
  pattern->description = Describe(effect);
  pattern->notes = Notes(effect);
  cache[effect] = pattern;
  return pattern;
}

// Patterns still held elsewhere stay alive; just the cache's own references go.
void HapticLibrary::ResetForDomainReload() { Cache().clear(); }

}  // namespace Corvane
