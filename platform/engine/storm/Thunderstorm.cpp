/*
 * Lights pooled bolts at random points around a camera. Update puts out bolts whose time is up,
 * then strikes once the drawn moment has come and draws the next pause. SetStrikeProbability
 * starts and stops that cycle, while a direct Strike uses the same pool without touching the
 * schedule.
 */
#include "engine/storm/Thunderstorm.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace engine::storm {
namespace {

Ref<Thunderstorm>& Current() {
  static Ref<Thunderstorm> storm;
  return storm;
}
const bool registered = OnReset([] { Current() = nullptr; });

}  // namespace

Thunderstorm* Thunderstorm::Instance() { return Current().get(); }

void Thunderstorm::Awake() { Current() = Ref<Thunderstorm>(this); }

void Thunderstorm::OnDestroy() {
  // Only the current storm clears the reference, so one replaced by a later Awake does not unset
  // its successor.
  if (Current().get() == this) Current() = nullptr;
}

void Thunderstorm::SetStrikeProbability(float probability) {
  // The negated comparison counts NaN as silent too. A pause is drawn only on the change from
  // silent to active, so going from 0.2 to 0.8 keeps the moment already drawn.
  const bool wasSilent = !(strikeProbability_ > 0);
  strikeProbability_ = probability;
  if (!(probability > 0))
    nextStrike_ = -1;
  else if (wasSilent)
    DrawPause();
}

void Thunderstorm::DrawPause() {
  const float p = Mathf::Clamp01(strikeProbability_);
  const float shortest = std::max(0.0f, shortestPause.Evaluate(p));
  // Keeps the range ordered even where the curves cross. With the default curves, a probability of
  // 0.5 gives a pause between 21 and 45 seconds.
  const float longest = std::max(shortest, longestPause.Evaluate(p));
  nextStrike_ = Time::time() + Random::Range(shortest, longest);
}

std::vector<GameObject*> Thunderstorm::boltsInUse() const {
  std::vector<GameObject*> lit;
  for (const Bolt& bolt : pool_)
    if (bolt.inUse && bolt.object) lit.push_back(bolt.object.get());
  return lit;
}

GameObject* Thunderstorm::Strike(const Vector3& position) {
  // The pool is made on first use, so a storm set up in a builder can still change its size.
  if (pool_.empty()) {
    // A size of 0 or less still makes one bolt. Once the pool is filled, changing poolSize has no
    // effect.
    for (int i = 0; i < std::max(poolSize, 1); ++i) {
      GameObject* go = GameObject::Create("Lightning Bolt " + std::to_string(i));
      go->transform()->SetParent(transform(), false);
      go->SetActive(false);
      pool_.push_back({Ref<GameObject>(go)});
    }
  }
  for (Bolt& bolt : pool_) {
    if (bolt.inUse || !bolt.object) continue;
    bolt.inUse = true;
    bolt.litUntil = Time::time() + boltSeconds;
    bolt.object->transform()->SetPosition(position);
    bolt.object->SetActive(true);
    return bolt.object.get();
  }
  return nullptr;
}

void Thunderstorm::StrikeAroundCamera() {
  const float angle = Random::Range(0.0f, 2 * Mathf::PI);
  const float distance = Random::Range(nearestStrike, std::max(nearestStrike, farthestStrike));
  Vector3 at = cameraTransform->position();
  // A camera at (10, 30, 5) with angle 0 and distance 60 gives a strike at (70, 0, 5); the
  // camera's height is dropped.
  at.x += std::cos(angle) * distance;
  at.z += std::sin(angle) * distance;
  at.y = 0;
  Strike(at);
}

void Thunderstorm::Update() {
  const float now = Time::time();
  // Expired bolts are released before the strike below, so it can reuse one in the same frame.
  for (Bolt& bolt : pool_) {
    if (!bolt.inUse || now < bolt.litUntil) continue;
    bolt.inUse = false;
    if (bolt.object) bolt.object->SetActive(false);
  }
  // Without a camera the drawn moment is kept, so an overdue strike falls in the first Update that
  // has one.
  if (!(strikeProbability_ > 0) || !cameraTransform || nextStrike_ < 0 || now < nextStrike_) return;
  StrikeAroundCamera();
  DrawPause();
}

}  // namespace engine::storm
