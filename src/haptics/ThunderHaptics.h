#pragma once

#include <unordered_set>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "haptics/HapticEffect.h"

namespace engine::storm {
class Thunderstorm;
}

namespace Weather {

/// The phone thumps with the thunder: each new lightning bolt of the storm schedules one
/// vibration, sharp for close strikes and rolling for far ones, weaker with distance and
/// delayed like the sound.
class ThunderHaptics : public engine::MonoBehaviour {
 public:
  /// One vibration waiting for its thunder.
  struct Pending {
    float time = 0;  // game time to play at
    float strength = 0;
    bool near = false;
  };
  /// What became of a new strike: scheduled (with its vibration) or not, and how far it fell.
  struct Strike {
    float distance = 0;
    bool scheduled = false;
    Pending pending;
  };

  static constexpr int MaxPending = 8;

  Corvane::HapticSpec _near = Corvane::HapticSpec::Global(Corvane::Haptics::Effect::Thunder);
  Corvane::HapticSpec _far = Corvane::HapticSpec::Global(Corvane::Haptics::Effect::ThunderFar);
  float _strength = 1;
  /// Random strength variation, plus or minus this share.
  float _variation = 0.1f;
  /// Weaker strikes are not felt.
  float _minStrength = 0.08f;
  /// Metres below which a strike is close; 0 or less takes the storm's close-thunder distance.
  float _nearDistance = 0;
  /// Seconds; a vibration due sooner after the last one played is dropped.
  float _minInterval = 0.4f;
  /// Delay the vibration like the thunder sound.
  bool _waitForSound = true;

  /// Raised for every new strike the storm makes, felt or not.
  engine::Event<const Strike&> struck;

  const std::vector<Pending>& pending() const { return _pending; }

  void Awake() override { _pending.reserve(MaxPending); }
  void Update() override;
  void OnDisable() override;

 private:
  void Watch(const engine::storm::Thunderstorm& storm);
  void Handle(const engine::storm::Thunderstorm& storm, const engine::Vector3& at);
  void PlayDue();

  std::vector<Pending> _pending;
  std::unordered_set<int> _seen, _next;
  float _lastPlayed = engine::Mathf::NegativeInfinity;
};

}  // namespace Weather
