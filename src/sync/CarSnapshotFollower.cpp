/*
 * Turns received, time-stamped car states into a target pose and steers a local body towards it.
 * Packets enter through PushSnapshot, which stores the state, refits a travel model of heading,
 * speed and yaw rate, and records the jump in the target as a blend offset that Step then fades
 * out. Step asks Evaluate for the target, which is interpolated between two snapshots or projected
 * past the newest, and answers with a pose and velocities for the caller to apply. All ages rest
 * on one anchor that pairs a server time with a local time, so CheckClock has to run regularly to
 * hold it in line with the server.
 */
#include "sync/CarSnapshotFollower.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sync/QuaternionSyncItem.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 0.017453292f;

// Server times wrap at 32 bits; differences are taken the same way.
int32_t WrapDiff(int32_t a, int32_t b) {
  // Unsigned subtraction wraps by definition where signed overflow would be undefined, so a stamp
  // just past the wrap still counts as later: -2147483648 minus 2147483647 gives 1.
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t ToMsTowardZero(double ms) {
  // The negated comparison also catches NaN, which ends up at the minimum. Casting such a value or
  // one beyond the int32 range directly would be undefined.
  if (!(std::fabs(ms) < 2147483647.0)) return ms > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(ms);
}

Vector3 TurnAboutUp(const Vector3& v, float radians) { return Quaternion::AngleAxis(radians * kRad2Deg, Vector3::up()) * v; }

// Spherical interpolation of directions, lengths interpolated linearly.
Vector3 SlerpVector(const Vector3& a, const Vector3& b, float t) {
  float la = a.magnitude(), lb = b.magnitude();
  // A vector of almost no length has no direction to turn, so plain interpolation takes over
  // before the divisions below.
  if (la < 1e-6f || lb < 1e-6f) return Vector3::Lerp(a, b, t);
  Vector3 na = a / la, nb = b / lb;
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns NaN,
  // hence the clamp.
  float angle = std::acos(std::clamp(Vector3::Dot(na, nb), -1.0f, 1.0f));
  if (angle < 1e-6f) return Vector3::Lerp(a, b, t);
  Vector3 axis = Vector3::Cross(na, nb);
  // Opposite directions have a zero cross product, so a perpendicular axis is chosen: one built
  // from up, or right when the direction is itself nearly vertical.
  if (axis.sqrMagnitude() < 1e-12f) axis = std::fabs(na.y) < 0.9f ? Vector3::Cross(na, Vector3::up()) : Vector3::right();
  Vector3 dir = Quaternion::AngleAxis(angle * t * kRad2Deg, axis) * na;
  return dir * (la + (lb - la) * t);
}

Vector3 LimitLength(const Vector3& v, float limit) {
  float length = v.magnitude();
  return length > limit ? v * (limit / length) : v;
}

}  // namespace

void CarSnapshotFollower::Anchor(const ClockNow& now) {
  clockServerMs = now.serverMs;
  clockLocalTime = now.frameTime;
  clockAnchored = true;
}

void CarSnapshotFollower::CheckClock(const ClockNow& now) {
  if (!clockAnchored) {
    Anchor(now);
    return;
  }
  int32_t elapsed = ToMsTowardZero((now.frameTime - clockLocalTime) * 1000);
  // Drift is the server time now minus the one the anchor predicts. Anchored at 10000 ms with 2 s
  // elapsed, a server time of 12060 drifts by 60 and re-anchors, while 12050 is still tolerated.
  int32_t drift = WrapDiff(now.serverMs, static_cast<int32_t>(static_cast<uint32_t>(clockServerMs) + static_cast<uint32_t>(elapsed)));
  if (drift > CLOCK_RESET_MS || drift < -CLOCK_RESET_MS) Anchor(now);
}

float CarSnapshotFollower::SecondsSince(int32_t serverMs, const ClockNow& now) {
  if (!clockAnchored) Anchor(now);
  // The local time since the anchor plus the stamp's distance before it. With the anchor at 10000
  // ms and 5.0 s, a packet stamped 10050 is 200 - 50 = 150 ms old at physics time 5.2.
  double ms = (now.physicsTime - clockLocalTime) * 1000 + WrapDiff(clockServerMs, serverMs);
  return static_cast<float>(ms * 0.001);
}

float CarSnapshotFollower::RenderAge() const { return (1 - prediction) * std::max(smoothedAge, 0.0f); }

float CarSnapshotFollower::AheadOfNewest(const ClockNow& now) {
  if (snapshotCount == 0) return 0;
  return SecondsSince(Newest().timeMs, now) - RenderAge();
}

float CarSnapshotFollower::SpeedAt(float t) const {
  float speed = travelSpeed + travelAcceleration * t;
  // Clamping at zero keeps a braking car from being projected backwards: 3 m/s at -15 m/s² would
  // reach -1.5 after 0.3 s and is held at 0.
  return travelSpeed > 0 ? std::max(speed, 0.0f) : std::min(speed, 0.0f);
}

void CarSnapshotFollower::ResetBlend() {
  blendOffset = Vector3::zero();
  blendRotation = Quaternion::identity();
}

void CarSnapshotFollower::ClearForTeleport() {
  // With the count at zero, PushSnapshot skips its time check and accepts the teleport's state
  // whatever its stamp, and the cleared travelKnown makes UpdateTravel start afresh from it.
  snapshotCount = 0;
  travelKnown = false;
  resyncPending = false;
  bestStuckError = -1;
}

void CarSnapshotFollower::PushSnapshot(int32_t timeMs, const BodyState& state, bool blend, const ClockNow& now) {
  // Late or repeated packets have already updated the received fields; they add no snapshot.
  if (snapshotCount > 0 && WrapDiff(timeMs, Newest().timeMs) < 1) return;

  // The displayed target has to be taken before the buffer, travel model and smoothed age change
  // below, because the blend is the difference between the target before and after them.
  std::optional<BodyState> before;
  if (blend) {
    if (auto current = Evaluate(now)) {
      before = BodyState{current->position + blendOffset, blendRotation * current->rotation, {}, {}};
    }
  }

  float gap = 0;
  if (snapshotCount > 0) {
    gap = static_cast<float>(WrapDiff(timeMs, Newest().timeMs)) * 0.001f;
    // After a gap longer than projection and coasting cover (0.3 + 0.5 s by default), the next
    // non-kinematic Step may snap on a smaller error than usual.
    if (gap > maxExtrapolation + coastTime) resyncPending = true;
    if (snapshotCount == SNAPSHOT_CAPACITY) {
      std::move(snapshots.begin() + 1, snapshots.end(), snapshots.begin());
      --snapshotCount;
    }
  }
  snapshots[static_cast<std::size_t>(snapshotCount++)] = {timeMs, state};
  UpdateTravel(Newest(), gap);

  float age = std::clamp(SecondsSince(timeMs, now), 0.0f, 1.0f);
  // The first age is taken as it is; later ones move the average by a tenth of the difference, so
  // 0.1 followed by 0.2 gives 0.11 and one late packet hardly shifts the render time.
  smoothedAge = smoothedAge < 0 ? age : smoothedAge + (age - smoothedAge) * 0.1f;

  std::optional<BodyState> after = before ? Evaluate(now) : std::nullopt;
  if (!after) {
    ResetBlend();
    return;
  }
  // Adding this offset to the new target reproduces the old one at this moment, so a packet causes
  // no visible jump. Beyond MAX_BLEND_DISTANCE the offset is dropped and the target moves at once.
  blendOffset = before->position - after->position;
  blendRotation = before->rotation * Quaternion::Inverse(after->rotation);
  if (blendOffset.sqrMagnitude() > MAX_BLEND_DISTANCE * MAX_BLEND_DISTANCE) ResetBlend();
}

void CarSnapshotFollower::UpdateTravel(const Snapshot& snapshot, float gap) {
  Vector3 forward = snapshot.state.rotation * Vector3::forward();
  float speed = Vector3::Dot(snapshot.state.velocity, forward);
  // A first snapshot (gap 0), a gap over one second or a cleared model gives no usable history, so
  // the model restarts from this state with no acceleration.
  if (gap > 1 || gap <= 0 || !travelKnown) {
    travelForward = forward;
    travelSpeed = speed;
    travelAcceleration = 0;
    travelYawRate = snapshot.state.angularVelocity.y;
    travelKnown = true;
    return;
  }
  // An exponential weight makes the smoothing depend on elapsed time rather than packet count: a
  // gap of 0.1 s with a turnSmoothing of 0.5 gives b = 0.18.
  float b = 1 - std::exp(-gap / std::max(turnSmoothing, 0.01f));
  travelYawRate += (snapshot.state.angularVelocity.y - travelYawRate) * b;
  // The old heading is first turned by the yaw expected over the gap and then pulled towards the
  // received one, so a steady turn does not leave the smoothed heading lagging.
  Vector3 turned = SlerpVector(TurnAboutUp(travelForward, travelYawRate * gap), forward, b);
  travelForward = turned.magnitude() > 0.00001f ? turned.normalized() : Vector3::zero();
  // This needs the previous travelSpeed, which is therefore replaced last. The clamp stops a
  // collision or a very short gap from giving an extreme acceleration.
  float acceleration = std::clamp((speed - travelSpeed) / gap, -MAX_PROJECTED_ACCELERATION, MAX_PROJECTED_ACCELERATION);
  travelAcceleration += (acceleration - travelAcceleration) * (1 - std::exp(-gap / ACCELERATION_SMOOTHING));
  travelSpeed = speed;
}

std::optional<BodyState> CarSnapshotFollower::Evaluate(const ClockNow& now) {
  if (snapshotCount == 0) return std::nullopt;
  float renderAge = RenderAge();
  float ahead = AheadOfNewest(now);
  if (ahead >= 0 || snapshotCount == 1) return Project(Newest(), std::max(ahead, 0.0f));
  // Walks from newer to older until a snapshot is at least as old as the render age; that one and
  // its newer neighbour enclose the moment shown. Ages of 0.15 and 0.05 s with a render age of 0.1
  // give u = 0.5.
  for (int k = snapshotCount - 2; k >= 0; --k) {
    const Snapshot& a = snapshots[static_cast<std::size_t>(k)];
    float ageA = SecondsSince(a.timeMs, now);
    if (ageA < renderAge) continue;
    const Snapshot& b = snapshots[static_cast<std::size_t>(k + 1)];
    float span = ageA - SecondsSince(b.timeMs, now);
    float u = span <= 0.0001f ? 1.0f : std::clamp((ageA - renderAge) / span, 0.0f, 1.0f);
    return Interpolate(a, b, u, span);
  }
  // The render time lies before everything buffered, so the oldest state is held.
  return snapshots[0].state;
}

// Position follows a cubic Hermite curve, which matches both snapshots' positions and velocities.
// The velocity weights are multiplied by span because u runs from 0 to 1 rather than in seconds.
// Halfway, the positions weigh 0.5 each and the velocities 0.125 and -0.125 times span.
BodyState CarSnapshotFollower::Interpolate(const Snapshot& a, const Snapshot& b, float u, float span) {
  float u2 = u * u, u3 = u2 * u;
  float h00 = 2 * u3 - 3 * u2 + 1;
  float h10 = (u3 - 2 * u2 + u) * span;
  float h01 = 3 * u2 - 2 * u3;
  float h11 = (u3 - u2) * span;
  BodyState r;
  r.position = a.state.position * h00 + a.state.velocity * h10 + b.state.position * h01 + b.state.velocity * h11;
  r.rotation = Quaternion::Slerp(a.state.rotation, b.state.rotation, u);
  r.velocity = Vector3::Lerp(a.state.velocity, b.state.velocity, u);
  r.angularVelocity = Vector3::Lerp(a.state.angularVelocity, b.state.angularVelocity, u);
  return r;
}

BodyState CarSnapshotFollower::Project(const Snapshot& s, float ahead) const {
  BodyState r{s.state.position, s.state.rotation, {}, {}};
  // Below STOP_SPEED the pose is held with zero velocities, so noise in a standing car's velocity
  // does not make it creep.
  if (!travelKnown || std::fabs(travelSpeed) < STOP_SPEED) return r;
  float coast = std::max(coastTime, 0.01f);
  // Past maxExtrapolation the motion fades out instead of stopping dead. With the defaults and
  // ahead = 0.8 s, fade is 0.37 and t is 0.3 + 0.5 * 0.63 = 0.62 s; t cannot exceed 0.8 s however
  // long packets stay away.
  float fade = std::exp(-std::max(ahead - maxExtrapolation, 0.0f) / coast);
  float t = std::min(ahead, maxExtrapolation) + coast * (1 - fade);
  // The curved path is summed in four equal steps, with heading and speed sampled at the middle of
  // each.
  float d = t / 4;
  for (int i = 0; i < 4; ++i) {
    float m = d * (static_cast<float>(i) + 0.5f);
    r.position += TurnAboutUp(travelForward, travelYawRate * m) * (SpeedAt(m) * d);
  }
  r.rotation = Quaternion::AngleAxis(travelYawRate * t * kRad2Deg, Vector3::up()) * s.state.rotation;
  // While coasting, t advances at the rate fade, so scaling the velocity by fade keeps it
  // consistent with the projected position.
  r.velocity = TurnAboutUp(travelForward, travelYawRate * t) * (fade * SpeedAt(t));
  r.angularVelocity = {0, fade * travelYawRate, 0};
  return r;
}

bool CarSnapshotFollower::ShouldSnap(float distance, float angle, const Vector3& velocity,
                                     const Vector3& angularVelocity, bool fresh, bool resync, double now) {
  // The allowed distance grows with speed but is at least 5: at 10 m/s and a factor of 1.5 it is
  // 15. The angle limit below works alike, with a floor of 60 degrees.
  if (std::max(velocity.magnitude() * teleportDistanceFactor, 5.0f) < distance) return true;
  if (std::max(angularVelocity.magnitude() * teleportAngleFactor * kRad2Deg, 60.0f) < angle) return true;
  // The larger of the two errors in units of its stuck limit; below 1 the body is close enough and
  // the stuck timer is cleared.
  float error = std::max(distance / std::max(stuckDistance, 0.01f), angle / std::max(stuckAngle, 0.01f));
  if (error < 1) {
    bestStuckError = -1;
    return false;
  }
  if (resync) return true;
  // Without recent packets the target is a guess, so failing to reach it does not count as being
  // stuck.
  if (!fresh) {
    bestStuckError = -1;
    return false;
  }
  // The timer restarts whenever the error falls more than 10% under its best value, so a slow but
  // steady approach is left alone and a body blocked for longer than stuckTime snaps.
  if (bestStuckError < 0 || error < 0.9f * bestStuckError) {
    bestStuckError = error;
    lastStuckProgress = now;
    return false;
  }
  return now - lastStuckProgress > stuckTime;
}

CarSnapshotFollower::StepResult CarSnapshotFollower::Step(const BodyState& body, bool kinematic, float dt,
                                                          const ClockNow& now) {
  auto evaluated = Evaluate(now);
  if (!evaluated) return {};
  // The blend decays by elapsed time, to about 0.82 of its value in a 0.02 s step at the default
  // rate.
  float k = std::exp(-blendRate * dt);
  blendOffset *= k;
  blendRotation = Quaternion::Slerp(Quaternion::identity(), blendRotation, k);

  Quaternion R = blendRotation * evaluated->rotation;
  Vector3 P = evaluated->position + blendOffset;
  targetPosition = P;
  // The shrinking offset moves the target too; subtracting its rate of change gives the velocity
  // the target really has.
  Vector3 V = evaluated->velocity - blendOffset * blendRate;
  Vector3 W = evaluated->angularVelocity;
  if (kinematic) return {Action::MoveKinematic, {P, R, body.velocity, body.angularVelocity}};

  Vector3 e = P - body.position;
  float angle = QuaternionSyncItem::AngleBetween(body.rotation, R);
  float ahead = AheadOfNewest(now);
  // The request is used up by this step whether or not it leads to a snap.
  bool resync = resyncPending;
  resyncPending = false;
  if (teleportEnabled && ShouldSnap(e.magnitude(), angle, V, W, ahead <= maxExtrapolation, resync, now.physicsTime)) {
    bestStuckError = -1;
    return {Action::Snap, {P, R, V, W}};
  }

  float soft = now.physicsTime < softUntil ? contactCorrection : 1.0f;
  BodyState out = body;
  // The wanted velocity is the target's plus a pull in proportion to the error, but the change per
  // step is capped: 0.4 m/s at 0.02 s and 20 m/s², or 0.08 during soft contact, so a collision is
  // not instantly overruled.
  out.velocity += LimitLength(V + e * positionGain - body.velocity, dt * soft * maxCorrectionAcceleration);

  float turn;
  Vector3 axis;
  (R * Quaternion::Inverse(body.rotation)).ToAngleAxis(turn, axis);
  // Takes the shorter way round: 270 degrees becomes -90.
  if (turn > 180) turn -= 360;
  // A rotation of zero may have no defined axis; a NaN from it would spread into the angular
  // velocity.
  Vector3 correction = std::isnan(axis.x) || std::isnan(axis.y) || std::isnan(axis.z) ? Vector3::zero() : axis * (turn * kDeg2Rad);
  out.angularVelocity += LimitLength(W + correction * rotationGain - body.angularVelocity,
                                     dt * soft * maxAngularCorrectionAcceleration);

  // A small share of the error is removed by moving the body directly, 3% in a 0.02 s step by
  // default, and never more than all of it.
  float r = std::min(dt * soft * residualCorrection, 1.0f);
  out.position = body.position + e * r;
  out.rotation = Quaternion::Slerp(body.rotation, R, r);
  return {Action::Correct, out};
}

void CarSnapshotFollower::OnLocalCarContact(double physicsTime) {
  // Contacts within the rearm time are ignored, so continuous touching cannot keep the corrections
  // soft. With the defaults a contact at 10.0 s softens until 10.3 and the next one counts from
  // 11.3.
  if (physicsTime < softRearmAt) return;
  softUntil = physicsTime + contactSoftTime;
  softRearmAt = softUntil + CONTACT_REARM_TIME;
}
