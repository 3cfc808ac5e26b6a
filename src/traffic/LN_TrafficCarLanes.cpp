// Lane-change decisions of the traffic car over the physics queries.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "traffic/LN_TrafficCar.h"
#include "traffic/LN_TrafficPooling.h"

using engine::Vector3;

namespace {

constexpr float kRearLookRadius = 1.6f;
constexpr float kRearLookHeight = 0.6f;
constexpr float kRearLookLength = 600;
constexpr float kPlayerLookBehind = 155;

}  // namespace

// Zero without a pool, which makes the range checks in ChangeLines and TryChangeLine reject each
// target.
int LN_TrafficCar::LineCount() {
  LN_TrafficPooling* pool = TrafficPooling();
  return pool ? static_cast<int>(pool->lines.size()) : 0;
}

// Falls back to the car's own x when the pool, the index or the lane object is missing, so callers
// need no check of their own.
float LN_TrafficCar::LineX(int line) {
  LN_TrafficPooling* pool = TrafficPooling();
  if (!pool || line < 0 || line >= static_cast<int>(pool->lines.size())) return transform()->position().x;
  engine::Transform* lane = pool->lines[static_cast<size_t>(line)].get();
  return lane ? lane->position().x : transform()->position().x;
}

// A one-way road accepts any index, so ChangeLines and TryChangeLine test the range themselves. On
// a two-way road both lanes must lie on the same side of x = 0: from 3 to 7 is allowed, from 3 to
// -3 is not.
bool LN_TrafficCar::CanChangeToLine(int targetLine) {
  if (!IsTwoWay()) return true;
  int count = LineCount();
  if (targetLine < 0 || targetLine >= count || currentLine < 0 || currentLine >= count) return false;
  return (LineX(targetLine) > 0) == (LineX(currentLine) > 0);
}

bool LN_TrafficCar::IsTrafficJam() const { return spawnProtection >= 5 && rbInFront && desiredSpeed < 2; }

bool LN_TrafficCar::IsSlowCarAhead() const { return rbInFront && maximumSpeed - desiredSpeed > 5; }

// Update calls this once per lane check period. A forced or blocked car tries both sides in random
// order and speeds up if neither is open; otherwise a change starts by chance.
void LN_TrafficCar::ChangeLines() {
  if (changingLines != ChangingLines::Straight) {
    wantToChangeLane = SignalsOn::Off;
    // Returning here leaves changeLinesForce set, so a forced request waits until the current
    // change is over.
    return;
  }
  if (changeLinesForce || IsTrafficJam() || IsSlowCarAhead()) {
    ChangingLines first = engine::Random::value() < 0.5f ? ChangingLines::Right : ChangingLines::Left;
    changingLines = first;
    if (!TryChangeLine()) {
      // A failed try has reset changingLines to Straight, so the other side is worked out from
      // first.
      changingLines = first == ChangingLines::Right ? ChangingLines::Left : ChangingLines::Right;
      if (!TryChangeLine()) SpeedUp();
    }
  } else if (wantToChangeLane == SignalsOn::All || engine::Random::value() < RANDOM_LINE_CHANGE_CHANCE) {
    // Keeps the wish alive: if the change is refused, the next check tries again without a new
    // roll of the chance.
    wantToChangeLane = SignalsOn::All;
    changingLines = engine::Random::value() < 0.5f ? ChangingLines::Right : ChangingLines::Left;
    int target = currentLine + (changingLines == ChangingLines::Right ? 1 : -1);
    if (target < 0 || target >= LineCount() || !CanChangeToLine(target)) {
      changingLines = ChangingLines::Straight;
      signalsOn = SignalsOn::Off;
    } else {
      // The result can be ignored because a refusal has already set changingLines back to
      // Straight.
      CheckLine();
    }
  }
  // Cleared last because CheckLine reads it to decide whether the player test applies.
  changeLinesForce = false;
}

bool LN_TrafficCar::TryChangeLine() {
  int target = currentLine + (changingLines == ChangingLines::Left ? -1 : 1);
  if (target < 0 || target >= LineCount() || !CanChangeToLine(target)) {
    changingLines = ChangingLines::Straight;
    signalsOn = SignalsOn::Off;
    return false;
  }
  return CheckLine();
}

// Tests the place beside the car, then traffic coming up behind, then the player. On success
// changingLines stays set, which is what starts the change.
bool LN_TrafficCar::CheckLine() {
  int target = currentLine + (changingLines == ChangingLines::Left ? -1 : 1);
  if (!CanChangeToLine(target)) {
    changingLines = ChangingLines::Straight;
    signalsOn = SignalsOn::Off;
    return false;
  }
  engine::BoxCollider* body = bodyCollider.get();
  if (!body) return RefuseChange();
  float laneX = LineX(target);
  engine::Bounds own = body->bounds();
  // CheckBox takes the rotation separately, so the half size comes from the collider's own size
  // and scale, not from its world bounds.
  Vector3 half = engine::Vector3::Scale(body->size(), body->transform()->lossyScale()) * 0.5f;
  if (engine::Physics::CheckBox({laneX, own.center.y, own.center.z}, half, body->transform()->rotation(),
                                raycastLayermask, engine::QueryTriggerInteraction::Ignore))
    return RefuseChange();

  // Look back along the car's own direction of travel for cars coming up the target lane.
  float sign = AheadSign();
  float ownFront = sign > 0 ? own.max().z : own.min().z;
  float ownRear = sign > 0 ? own.min().z : own.max().z;
  // The sweep starts 4 m ahead of the nose and runs backwards, so it also covers the stretch
  // alongside the car.
  Vector3 origin(laneX, kRearLookHeight, ownFront + 4 * sign);
  Vector3 back(0, 0, -sign);
  engine::RaycastHit hit;
  if (engine::Physics::SphereCast(origin, kRearLookRadius, back, hit, kRearLookLength, raycastLayermask,
                                  engine::QueryTriggerInteraction::Ignore)) {
    if (engine::Rigidbody* other = hit.rigidbody(); other && !HaveTime(hit, sign, ownRear)) return RefuseChange();
  }
  if (!changeLinesForce) {
    // Distance from the sweep's start to 155 m behind the rear. With sign 1, front at 102 and rear
    // at 98 it is 106 - (98 - 155) = 163; the factor sign keeps it positive for the other
    // direction.
    float reach = (ownFront + 4 * sign - (ownRear - kPlayerLookBehind * sign)) * sign;
    if (reach > 0 && engine::Physics::SphereCast(origin, kRearLookRadius, back, hit, reach, raycastLayermask,
                                                 engine::QueryTriggerInteraction::Ignore)) {
      if (hit.collider && hit.collider->gameObject()->layer() == PlayerLayer()) return RefuseChange();
    }
  }
  randomLaneOffset = NewLaneOffset();
  return true;
}

// The hit must have a rigidbody, which CheckLine tests first. With sign 1, our rear at 98 and 20
// m/s, the limit is 98 + 80 - 12 = 166: a front at 50 doing 25 m/s reaches 150 and passes, at 30
// m/s it reaches 170 and fails.
bool LN_TrafficCar::HaveTime(const engine::RaycastHit& hit, float sign, float ownRear) const {
  engine::Bounds other = hit.collider->bounds();
  float otherFront = sign > 0 ? other.max().z : other.min().z;
  float otherV = hit.rigidbody()->velocity().z;
  float ownV = rigid_ ? rigid_->velocity().z : 0;
  // After 4 s the car coming up must still be 12 m behind our rear.
  return (otherFront + 4 * otherV) * sign < (ownRear + 4 * ownV) * sign - 12;
}

// Leaves signalsOn alone, unlike the refusals for a lane that does not exist or is not allowed.
bool LN_TrafficCar::RefuseChange() {
  changingLines = ChangingLines::Straight;
  return false;
}

// Turns a mask with one bit into its layer index, 256 into 8. A mask with no bit or several gives
// -1, which no object's layer equals.
int LN_TrafficCar::PlayerLayer() const {
  for (int layer = 0; layer < 32; ++layer)
    if (playerLayermask == (1 << layer)) return layer;
  return -1;
}
