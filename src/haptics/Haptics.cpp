/*
 * Decides which effect and which loop reach the provider, and when. One-shots pass through Play,
 * which drops, defers or forwards them; a deferred one waits in a single slot until Update finds
 * the busy time over. Loop requests are collected by SetLoop and StopLoop, and ApplyLoop sends the
 * winner on, so the loop depends on ApplyLoop and Update being called regularly. All of it works
 * on one State object, which the engine's reset hook replaces with a fresh one.
 */
#include "haptics/Haptics.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/math/Mathf.h"
#include "haptics/HapticEffect.h"
#include "haptics/HapticLoop.h"
#include "haptics/HapticPattern.h"
#include "haptics/HapticsRunner.h"
#include "haptics/HapticsSettings.h"
#include "haptics/IHapticsProvider.h"

namespace Corvane {

namespace {

// Below any usable priority, so the first real request of a round always wins. It doubles as the
// mark for "no request", so callers must not pass it as a priority.
constexpr std::int32_t kNoRequest = std::numeric_limits<std::int32_t>::min();

struct State {
  std::optional<bool> enabled;
  std::shared_ptr<HapticsSettings> settings;
  bool settingsLoaded = false;
  /// Keyed by the effect's id, so a freed effect's time never applies to a new one.
  std::map<std::uint64_t, float> lastPlayed;
  // Minus infinity makes the first play go through at whatever time the clock starts.
  float busyUntil = -std::numeric_limits<float>::infinity();
  std::shared_ptr<HapticEffect> pending;
  bool loopActive = false;
  float loopLastSet = 0;
  HapticLoop loopCandidate;
  std::int32_t loopCandidatePriority = kNoRequest;
  bool loopCandidateStops = false;
  std::shared_ptr<IHapticsProvider> provider;
  // The scaled copy of an effect played at a strength, reused while nothing else holds it.
  std::shared_ptr<HapticEffect> scaled;
};

State& S() {
  static State state;
  return state;
}

// Assigns over the same object, so references taken from S() stay valid across a reset while their
// contents start anew.
const bool registered = engine::OnReset([] { S() = State{}; });

float Now() { return engine::Time::unscaledTime(); }

}  // namespace

const char* Haptics::EffectName(Effect effect) {
  // Indexed by the enum's value, so the order must match the enum.
  static constexpr const char* names[] = {
      "Tick", "LightClick", "Click", "SoftTick", "SoftClick", "HeavyClick", "RigidClick", "Thud", "DoubleClick",
      "Success", "Warning", "Failure", "Heartbeat", "Bounce", "Knock", "Countdown", "Buzz", "Rumble", "Swell",
      "RiseQuick", "RiseSlow", "Fall", "Pulses", "Crackle", "Thunder", "ThunderFar"};
  const auto value = static_cast<std::int32_t>(effect);
  if (value < 0 || value >= EffectCount) return "None";
  return names[value];
}

bool Haptics::Enabled() {
  auto& s = S();
  // Read once and then kept; a missing preference counts as on.
  if (!s.enabled) s.enabled = engine::PlayerPrefs::GetInt(PrefKey, 1) == 1;
  return *s.enabled;
}

void Haptics::SetEnabled(bool enabled) {
  S().enabled = enabled;
  if (!enabled) StopLoopNow();
}

HapticsSettings* Haptics::Settings() {
  auto& s = S();
  if (!s.settingsLoaded) {
    // Set before loading, so a missing asset is looked for once and Settings keeps returning null
    // afterwards.
    s.settingsLoaded = true;
    // A private copy: the lab's knob edits hold for the run without touching the cached asset.
    if (auto asset = engine::Resources::Load<HapticsSettings>(SettingsResource)) {
      s.settings = std::make_shared<HapticsSettings>(*asset);
      s.settings->AdoptStored();
    }
  }
  return s.settings.get();
}

bool Haptics::IsBusy() { return Now() < S().busyUntil; }

bool Haptics::LoopActive() { return S().loopActive; }

std::shared_ptr<HapticEffect> Haptics::EffectFor(Effect effect) {
  if (static_cast<std::int32_t>(effect) < 0 || static_cast<std::int32_t>(effect) >= EffectCount) return nullptr;
  if (auto* settings = Settings())
    if (auto override = settings->EffectFor(effect); override && override->pattern) return override;
  return HapticsSettings::DefaultEffect(effect);
}

void Haptics::Play(const HapticSpec& spec) { Play(spec.Resolve()); }

void Haptics::Play(Effect effect) { Play(EffectFor(effect)); }

void Haptics::Play(const std::shared_ptr<HapticEffect>& effect) {
  auto& s = S();
  // Nothing is remembered when a play is refused here, so it won't sound later once a provider
  // arrives or haptics are switched on.
  if (!effect || !effect->pattern || !s.provider || !Enabled()) return;
  const float now = Now();
  if (now < s.busyUntil) {
    // One slot: the latest deferred effect wins.
    s.pending = effect;
    HapticsRunner::Ensure();
    return;
  }
  if (effect->minInterval > 0) {
    auto found = s.lastPlayed.find(effect->Id());
    // A refused play leaves the stored time alone, so the interval runs from the last accepted
    // one. With 0.1 s and a play at 1.00, a call at 1.06 is dropped and one at 1.12 plays.
    if (found != s.lastPlayed.end() && now - found->second < effect->minInterval) return;
    s.lastPlayed[effect->Id()] = now;
  }
  // The provider may be swapped from inside its own call; keep it alive until it returns.
  auto provider = s.provider;
  const float busy = provider->Play(effect);
  S().busyUntil = now + std::max(0.0f, busy);
}

void Haptics::Play(const HapticSpec& spec, float strengthScale) {
  auto resolved = spec.Resolve();
  if (!resolved || !resolved->pattern) return;
  // A stream of hits reuses one copy; a copy the deferred slot or a provider still holds is
  // left to them and a new one made.
  auto& scaled = S().scaled;
  if (!scaled || scaled.use_count() > 1) scaled = std::make_shared<HapticEffect>();
  scaled->pattern = resolved->pattern;
  scaled->strength = resolved->strength * engine::Mathf::Clamp01(strengthScale);
  scaled->minInterval = 0.0f;
  // This second reference outlives a reset or a replaced copy during the call. It also raises the
  // use count, so a nested scaled play makes its own copy instead of altering this one.
  const std::shared_ptr<HapticEffect> effect = scaled;
  Play(effect);
}

void Haptics::Play(const std::shared_ptr<HapticPattern>& pattern, float strength) {
  if (!pattern) return;
  Play(std::make_shared<HapticEffect>(pattern, strength, 0.0f));
}

void Haptics::SetLoop(const HapticLoop& loop, std::int32_t priority) {
  auto& s = S();
  if (!s.provider) return;
  if (Enabled() && loop.level > 0 && loop.pulseHz > 0) {
    // An equal priority replaces the earlier request, so the last caller wins a tie.
    if (priority < s.loopCandidatePriority) return;
    s.loopCandidate = loop;
    s.loopCandidatePriority = priority;
    s.loopCandidateStops = false;
    HapticsRunner::Ensure();
    return;
  }
  StopLoop(priority);
}

void Haptics::StopLoop(std::int32_t priority) {
  auto& s = S();
  // With nothing running and nothing requested this frame there is nothing to stop or outbid.
  if (!s.loopActive && !s.loopCandidateStops && s.loopCandidatePriority == kNoRequest) return;
  // A stop competes like a loop request: it beats an equal or lower priority but not a higher one.
  // Priorities are compared within one round, so a running loop whose owner hasn't asked again
  // yields to any stop.
  if (priority >= s.loopCandidatePriority) {
    s.loopCandidatePriority = priority;
    s.loopCandidateStops = true;
  }
}

void Haptics::ApplyLoop() {
  auto& s = S();
  if (s.loopCandidatePriority == kNoRequest) return;
  const HapticLoop loop = s.loopCandidate;
  const bool stops = s.loopCandidateStops;
  // Cleared before the provider is called, so a request made from inside that call is kept for the
  // next round.
  s.loopCandidatePriority = kNoRequest;
  s.loopCandidateStops = false;
  auto provider = s.provider;
  if (!provider) return;
  if (!stops) {
    s.loopActive = true;
    s.loopLastSet = Now();
    provider->SetLoop(loop);
  } else if (s.loopActive) {
    s.loopActive = false;
    provider->StopLoop();
  }
}

// Bypasses priorities and drops the waiting request too; otherwise the next ApplyLoop could start
// the loop again.
void Haptics::StopLoopNow() {
  auto& s = S();
  s.loopCandidatePriority = kNoRequest;
  s.loopCandidateStops = false;
  if (!s.loopActive) return;
  s.loopActive = false;
  if (auto provider = s.provider) provider->StopLoop();
}

void Haptics::Update() {
  auto& s = S();
  // A loop has to be requested repeatedly: each one applied renews loopLastSet, and a loop whose
  // owner falls silent is stopped here.
  if (s.loopActive && Now() - s.loopLastSet > LoopWatchdogSeconds) StopLoopNow();
  if (s.pending && Now() >= s.busyUntil) {
    // Taken out of the slot first, because Play may defer another effect into it. The effect goes
    // through all of Play's checks again, including its minimum interval.
    auto effect = std::move(s.pending);
    s.pending.reset();
    Play(effect);
  }
}

void Haptics::ClearPending() { S().pending.reset(); }

void Haptics::ResetForDomainReload() { S().lastPlayed.clear(); }

// The state keeps ownership, so the pointer is good only until the provider is replaced or the
// state is reset.
IHapticsProvider* Haptics::Provider() { return S().provider.get(); }

void Haptics::SetProvider(std::shared_ptr<IHapticsProvider> provider) { S().provider = std::move(provider); }

}  // namespace Corvane
