#include "haptics/ThunderHaptics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/storm/Thunderstorm.h"
#include "haptics/Haptics.h"

namespace Weather {

using engine::Mathf;

void ThunderHaptics::Update() {
  const auto* storm = engine::storm::Thunderstorm::Instance();
  if (storm && storm->cameraTransform) Watch(*storm);
  PlayDue();
}

void ThunderHaptics::OnDisable() {
  _pending.clear();
  _seen.clear();
}

// A bolt counts once while it stays lit; a pooled bolt lit again after a frame out counts again.
void ThunderHaptics::Watch(const engine::storm::Thunderstorm& storm) {
  _next.clear();
  for (engine::GameObject* bolt : storm.boltsInUse()) {
    if (!bolt) continue;
    _next.insert(bolt->GetInstanceID());
    if (!_seen.contains(bolt->GetInstanceID())) Handle(storm, bolt->transform()->position());
  }
  std::swap(_seen, _next);
}

void ThunderHaptics::Handle(const engine::storm::Thunderstorm& storm, const engine::Vector3& at) {
  // Measured at the camera's height: a bolt straight overhead is as close as it gets.
  const engine::Vector3 camera = storm.cameraTransform->position();
  const float dx = at.x - camera.x, dz = at.z - camera.z;
  Strike strike;
  strike.distance = std::sqrt(dx * dx + dz * dz);
  const float d = strike.distance;
  if (d > storm.farThunderDistance) return struck.Raise(strike);
  const float volume = Mathf::Clamp01(storm.distanceToVolume.Evaluate(d));
  const float u = engine::Random::Range(-_variation, _variation);
  const float s = Mathf::Clamp01(_strength * volume * (1 + u));
  if (s < _minStrength) return struck.Raise(strike);
  // Half the sound's travel time: the thump leads the thunder a little.
  const float delay = _waitForSound ? d * 0.5f / std::max(storm.speedOfSound, 1.0f) : 0.0f;
  if (static_cast<int>(_pending.size()) >= MaxPending) return struck.Raise(strike);
  const float nearDistance = _nearDistance > 0 ? _nearDistance : storm.closeThunderDistance;
  strike.pending = {engine::Time::time() + delay, s, d < nearDistance};
  strike.scheduled = true;
  _pending.push_back(strike.pending);
  struck.Raise(strike);
}

void ThunderHaptics::PlayDue() {
  const float now = engine::Time::time();
  for (size_t i = _pending.size(); i-- > 0;) {
    const Pending entry = _pending[i];
    if (entry.time > now) continue;
    _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
    if (now - _lastPlayed < _minInterval) continue;
    Corvane::Haptics::Play(entry.near ? _near : _far, entry.strength);
    _lastPlayed = now;
  }
}

}  // namespace Weather
