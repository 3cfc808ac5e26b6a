/*
 * Advances droplets on a grid of cells with maxPerCell slots each, reading one buffer and writing
 * another. Execute handles one cell: it blends each droplet's velocity with its neighbours',
 * updates velocity and then position, and claims a slot in the cell where the droplet lands.
 * Wipers act inside the velocity step and may move the droplet too. Several cells can write into
 * the same target cell, so slots are handed out by atomic counters. ClearConsumedJob empties a
 * buffer's used slots and zeroes its counters.
 */
#include "rendering/PhysicsJob.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace WindshieldEffects {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

constexpr float kEpsilon = 1e-4f;
constexpr float kEpsilonSq = 1e-4f * 1e-4f;
constexpr float kStillSpeedSq = 1e-8f;
// A cosine of 0.9995 is an angle of about 1.8 degrees.
constexpr float kOnBladeCosine = 0.9995f;
constexpr float kHashMultiplier = 143758.546875f;
constexpr float kSpawnVelocityFactor = 10;
constexpr float kDampingFactor = 10;

// A zero vector stays zero instead of turning into NaN.
Vector2 Unit(const Vector2& v) {
  const float length = v.magnitude();
  return length > 0 ? v / length : Vector2::zero();
}

float Frac(float x) { return x - std::floor(x); }
float SinSingle(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }

Vector2 Start(const Vector4& blade) { return {blade.x, blade.y}; }
Vector2 End(const Vector4& blade) { return {blade.z, blade.w}; }

bool InBox(const Vector2& c, const Vector2& a, const Vector2& b) {
  return c.x >= std::min(a.x, b.x) - kEpsilon && c.x <= std::max(a.x, b.x) + kEpsilon &&
         c.y >= std::min(a.y, b.y) - kEpsilon && c.y <= std::max(a.y, b.y) + kEpsilon;
}

// Texel index along one axis: truncated toward zero, then wrapped into 0..res-1. Done in double
// so a droplet far off the map never overflows the conversion.
int WrapTexel(float coordinate, int res) {
  if (!std::isfinite(coordinate)) return 0;
  // fmod keeps the sign of its input: -3 on a map 8 wide stays -3 and becomes 5 once the width is
  // added.
  double index = std::fmod(std::trunc(static_cast<double>(coordinate)), static_cast<double>(res));
  if (index < 0) index += res;
  return std::clamp(static_cast<int>(index), 0, res - 1);
}

}  // namespace

// A pure hash: the same input gives the same fraction, so cells need no shared generator state.
// Callers get different draws by changing a seed component or dir.
float Rand3dTo1d(const Vector3& v, const Vector3& dir) {
  const Vector3 s{SinSingle(v.x), SinSingle(v.y), SinSingle(v.z)};
  const float dot = s.x * dir.x + s.y * dir.y + s.z * dir.z;
  return Frac(SinSingle(dot) * kHashMultiplier);
}

Vector3 Rand3dTo3d(const Vector3& v) {
  return {Rand3dTo1d(v, {12.989f, 78.233f, 37.719f}), Rand3dTo1d(v, {39.346f, 11.135f, 83.155f}),
          Rand3dTo1d(v, {73.156f, 52.235f, 9.151f})};
}

float Cross2d(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// Tests whether u lies in the smaller wedge between a and b, by asking that u be on b's side of a
// and on a's side of b. With a = (1, 0) and b = (0, 1), (0.7, 0.7) passes both and (-0.7, 0.7)
// fails the second. The ends count as inside; if a and b coincide, only that direction does.
bool IsBetweenVectors(const Vector2& u, const Vector2& a, const Vector2& b) {
  if ((a - b).sqrMagnitude() <= kEpsilonSq) return (u - a).sqrMagnitude() <= kEpsilonSq;
  if ((u - a).sqrMagnitude() <= kEpsilonSq || (u - b).sqrMagnitude() <= kEpsilonSq) return true;
  return Cross2d(u, a) * Cross2d(b, a) > 0 && Cross2d(u, b) * Cross2d(a, b) > 0;
}

bool ComputeLineSegmentCross(const Vector2& a1, const Vector2& a2, const Vector2& b1, const Vector2& b2,
                             Vector2& crossing) {
  const Vector2 da = a2 - a1, db = b2 - b1;
  const float den = Cross2d(da, db);
  crossing = Vector2::zero();
  // Parallel or very short segments leave no usable divisor and report no crossing. For
  // (0,0)-(2,0) and (1,-1)-(1,1) the divisor is 4 and the fraction 2 / 4, giving (1, 0).
  if (std::fabs(den) < kEpsilon) return false;
  crossing = a1 + da * (Cross2d(b1 - a1, db) / den);
  return InBox(crossing, a1, a2) && InBox(crossing, b1, b2);
}

bool IsPointBetweenWiper(const Vector2& p, const WiperData& wiper) {
  const Vector2 o = wiper.origin;
  const Vector2 s = Start(wiper.pos), e = End(wiper.pos);
  const Vector2 sPrev = Start(wiper.prevPos), ePrev = End(wiper.prevPos);
  const Vector2 P = p - o;
  const float r2 = P.sqrMagnitude();
  // Only the ring between the radii of the blade's inner and outer ends can be swept; the angle
  // tests below assume this.
  if (r2 < (s - o).sqrMagnitude() || r2 > (e - o).sqrMagnitude()) return false;
  const Vector2 pHat = Unit(P), eHat = Unit(e - o), ePrevHat = Unit(ePrev - o);
  // A blade whose inner end is the pivot (or that points straight out from it) sweeps a plain wedge.
  if ((s - o).sqrMagnitude() <= kEpsilonSq) return IsBetweenVectors(pHat, eHat, ePrevHat);
  const Vector2 sHat = Unit(s - o);
  if ((sHat - eHat).sqrMagnitude() <= kEpsilonSq) return IsBetweenVectors(pHat, eHat, ePrevHat);
  const Vector2 sPrevHat = Unit(sPrev - o);
  // F is the gap between the two poses, bounded by whichever inner and outer ends are closer in
  // angle. G and H are the wedges spanned by the slanted blade itself now and before. A point in
  // the gap alone is swept; one in G or H needs the distance tests.
  const bool F = Vector2::Dot(sHat, ePrevHat) > Vector2::Dot(sPrevHat, eHat) ? IsBetweenVectors(pHat, sHat, ePrevHat)
                                                                             : IsBetweenVectors(pHat, sPrevHat, eHat);
  const bool G = IsBetweenVectors(pHat, sHat, eHat);
  const bool H = IsBetweenVectors(pHat, sPrevHat, ePrevHat);
  if (F && !G && !H) return true;
  if (!G && !H) return false;
  // The sign gives the turning direction of the inner end. For an unmoved blade it is 0, so where
  // G and H both hold, g and h agree only for a point lying on the blade.
  const float M = Cross2d(sPrevHat, sHat);
  bool g = false, h = false;
  if (G) {
    const Vector2 d = e - s;
    // The ray from the pivot through the point meets the blade line at t times P, so D is the
    // squared distance of that hit. Comparing it with r2 tells which side of the blade the point
    // is on, and the sign of L * M which side has been swept.
    const float t = Cross2d(o - s, d) / Cross2d(d, P);
    const float D = t * t * r2;
    const float L = Cross2d(Unit(d), sHat);
    g = L * M > 0 ? D >= r2 : D <= r2;
  }
  if (H) {
    const Vector2 d = ePrev - sPrev;
    const float t = Cross2d(o - sPrev, d) / Cross2d(d, P);
    const float D = t * t * r2;
    const float L = Cross2d(Unit(d), sPrevHat);
    h = L * M > 0 ? D <= r2 : D >= r2;
  }
  if (G && H) return g && h;
  return G ? g : h;
}

Vector2 PhysicsJob::CellSize() const {
  return {windshieldSize.x / static_cast<float>(gridX), windshieldSize.y / static_cast<float>(gridY)};
}

Droplet* PhysicsJob::ClaimOutSlot(int cell) const {
  // The counter keeps rising after the cell is full: with 4 slots the fifth caller gets 4, no
  // slot, and leaves a count of 5. Readers therefore cap it at maxPerCell. Relaxed order is enough
  // because each slot number goes to one caller.
  const int claimed = std::atomic_ref<int>(outCounts[cell]).fetch_add(1, std::memory_order_relaxed);
  if (claimed >= maxPerCell) return nullptr;
  return &outDrops[cell * maxPerCell + claimed];
}

void PhysicsJob::Execute(int index) const {
  if (maxPerCell < 1 || gridX < 1 || gridY < 1) return;
  const int cx = index % gridX, cy = index / gridX;
  const int base = index * maxPerCell;
  const int count = inCounts[index];
  const int live = std::min(count, maxPerCell);
  const Vector2 cell = CellSize();
  for (int s = 0; s < maxPerCell; ++s) {
    Droplet d = inDrops[base + s];
    // Claims fill slots from 0 upward, so the first empty one ends the cell's droplets. A
    // completely full cell never reaches this branch and spawns nothing.
    if (d.IsEmpty()) {
      TrySpawnNewDrop(cx, cy);
      return;
    }
    int n = 0;
    if (enableDropsInfluence && dropsInfluenceDistance > 0 && count >= 1) {
      Vector2 sum;
      const float reachSq = dropsInfluenceDistance * dropsInfluenceDistance;
      for (int k = 0; k < live; ++k) {
        if (k == s) continue;
        const Droplet& other = inDrops[base + k];
        if (!(other.size > 0)) continue;
        if ((other.position - d.position).sqrMagnitude() >= reachSq) continue;
        // Nearly still neighbours are left out, so they neither slow the droplet here nor count in
        // the damping step.
        if (other.velocity.sqrMagnitude() <= 1e-4f) continue;
        sum += other.velocity;
        ++n;
      }
      // With a proportion of 0.75, an own speed of 4 and a neighbour mean of 8 along the same
      // line, the result is 3 + 2 = 5.
      if (n > 0)
        d.velocity = d.velocity * dropsInfluenceProportion +
                     (sum / static_cast<float>(n)) * (1 - dropsInfluenceProportion);
    }
    UpdateVelocity(d, n);
    UpdatePosition(d);
    // Truncation toward zero: a droplet less than a cell beyond the lower or left edge still
    // lands in row or column 0. The float tests also drop NaN positions.
    const float fx = d.position.x / cell.x, fy = d.position.y / cell.y;
    if (!(fx > -1 && fx < static_cast<float>(gridX) && fy > -1 && fy < static_cast<float>(gridY))) continue;
    const int nx = std::clamp(static_cast<int>(fx), 0, gridX - 1);
    const int ny = std::clamp(static_cast<int>(fy), 0, gridY - 1);
    // A droplet whose target cell is already full is dropped.
    if (Droplet* slot = ClaimOutSlot(ny * gridX + nx)) *slot = d;
  }
}

void PhysicsJob::TrySpawnNewDrop(int cx, int cy) const {
  if (!(spawnRate > 0)) return;
  const float tq = std::floor(time * 10000.0f) * 0.0001f;
  const float fx = static_cast<float>(cx), fy = static_cast<float>(cy);
  const Vector3 r1 = Rand3dTo3d({tq + fx, tq + fy, 1});
  // A threshold of 5 gives a limit of 0.95, so about one draw in twenty passes.
  const float limit = std::clamp(1 - spawnThreshold * 0.01f, 0.0f, 1.0f);
  if (!(r1.z > limit)) return;
  // Opens a window of one time step per period: at a rate of 4 the period is 0.25 s, and a step of
  // 0.02 passes only in its first 0.02 s. The slot is claimed after all tests, because a claim
  // cannot be given back.
  if (!(std::fmod(time, 1 / spawnRate) < deltaTime)) return;
  const Vector3 r2 = Rand3dTo3d({tq + fx, tq + fy, 10});
  Droplet* slot = ClaimOutSlot(cy * gridX + cx);
  if (!slot) return;
  const Vector2 cell = CellSize();
  slot->position = {(r1.x + fx) * cell.x, (r1.y + fy) * cell.y};
  slot->velocity = movement * r2.x * startVelocity * deltaTime * kSpawnVelocityFactor;
  slot->size = maxDropletSize + r2.z * (minDropletSize - maxDropletSize);
}

const Vector4* PhysicsJob::TurbulanceTexel(const Vector2& p) const {
  if (!enableTurbulance || turbRes[0] < 1 || turbRes[1] < 1 || !turbData.IsCreated()) return nullptr;
  // Guards the index below, which runs up to width times height minus one.
  if (turbData.Length() < turbRes[0] * turbRes[1]) return nullptr;
  const int ix = WrapTexel(turbScale.x * (p.x / windshieldSize.x * static_cast<float>(turbRes[0])), turbRes[0]);
  const int iy = WrapTexel(turbScale.y * (p.y / windshieldSize.y * static_cast<float>(turbRes[1])), turbRes[1]);
  return &turbData[ix + turbRes[0] * iy];
}

Vector2 PhysicsJob::GetTurbulance(const Vector2& p, const Vector2& velocity) const {
  if (!(turbImpact > 0)) return Vector2::zero();
  const Vector4* texel = TurbulanceTexel(p);
  if (!texel) return Vector2::zero();
  // Maps a texel from 0..1 to -1..1, so 0.5 means no push. Scaling by speed leaves a resting
  // droplet alone.
  const Vector2 direction{texel->x * 2 - 1, texel->y * 2 - 1};
  return direction * velocity.magnitude() * turbImpact;
}

float PhysicsJob::GetSpeedTurbulance(const Vector2& p) const {
  if (!(turbSpeedImpact > 0)) return 0;
  const Vector4* texel = TurbulanceTexel(p);
  if (!texel) return 0;
  return turbSpeedImpact * (texel->x * 2 - 1);
}

void PhysicsJob::UpdateVelocity(Droplet& d, int neighbours) const {
  const float st = GetSpeedTurbulance(d.position);
  d.velocity += movement * deltaTime;
  Vector2 unusedWiping;
  float unusedStrength = 0;
  const bool inWiper = wipersEnabled && IsPointBetweenAnyWiper(d.position, unusedWiping, unusedStrength);
  // Turbulence may not speed up a droplet already above maxVelocity, nor slow one inside a wiper's
  // sweep. With an allowance of 0.2, a raw factor of 1.5 becomes 1.2, or 1 above the speed limit.
  const float upper = d.velocity.sqrMagnitude() > maxVelocity * maxVelocity ? 1 : 1 + maxTurbSpeedImpact;
  const float lower = inWiper ? 1 : 1 - maxTurbSpeedImpact;
  d.velocity *= std::max(std::min(1 + st * deltaTime, upper), lower);
  if (wipersEnabled && wipers.Length() > 0) HandleWiperGeometric(d.position, d.velocity);
  // Neighbours weaken the damping: with drag 1 and a step of 0.02 the factor is exp(-0.2), about
  // 0.82; one neighbour with an addition of 1 makes it exp(-0.1), about 0.90.
  d.velocity *= std::exp(-kDampingFactor * deltaTime * drag /
                         (std::max(dropsInfluenceAddition, 0.0f) * static_cast<float>(neighbours) + 1));
  const float speedSq = d.velocity.sqrMagnitude();
  if (speedSq > kStillSpeedSq) {
    const float speed = std::sqrt(speedSq);
    d.velocity = d.velocity / speed * std::min(speed, maxVelocity);
  }
}

void PhysicsJob::UpdatePosition(Droplet& d) const {
  // Turbulence bends only this displacement and is not stored in the velocity. The speed is capped
  // again because the multiplier may lift it over the limit.
  const Vector2 c = (d.velocity + GetTurbulance(d.position, d.velocity)) * speedMultiplier;
  const float lengthSq = c.sqrMagnitude();
  if (!(lengthSq > kStillSpeedSq)) return;
  const float length = std::sqrt(lengthSq);
  d.position += c / length * std::min(maxVelocity, length) * deltaTime;
}

bool PhysicsJob::IsPointBetweenAnyWiper(const Vector2& p, Vector2& wiping, float& strength) const {
  wiping = Vector2::zero();
  strength = 0;
  if (!wipersEnabled) return false;
  for (int i = 0; i < wipers.Length(); ++i) {
    const WiperData& wiper = wipers[i];
    if (!IsPointBetweenWiper(p, wiper)) continue;
    const Vector2 o = wiper.origin, s = Start(wiper.pos), e = End(wiper.pos);
    const Vector2 dir = Unit(e - s);
    const float a = (o - s).magnitude();
    const Vector2 u = a > 0 ? (o - s) / a : Vector2::zero();
    // Solves for the blade point as far from the pivot as p is, taking the larger root. With the
    // pivot at (0,0), a blade from (1,0) to (5,0) and p = (0,3), b = 2, disc = 36 and t = 2, which
    // gives (3,0). The first wiper that contains p decides.
    const float b = -2 * a * Vector2::Dot(u, dir);
    const float disc = b * b - 4 * (a * a - (p - o).sqrMagnitude());
    const float t = disc > 0 ? (-b + std::sqrt(disc)) / 2 : (p - s).magnitude();
    wiping = s + dir * t - p;
    strength = 1;
    return true;
  }
  return false;
}

bool PhysicsJob::InAnySweptRegion(const Vector2& p) const {
  Vector2 wiping;
  float strength = 0;
  return IsPointBetweenAnyWiper(p, wiping, strength);
}

void PhysicsJob::HandleWiperGeometric(Vector2& p, Vector2& v) const {
  for (int i = 0; i < wipers.Length(); ++i) {
    const WiperData& wiper = wipers[i];
    const Vector2 o = wiper.origin, s = Start(wiper.pos), e = End(wiper.pos);
    const Vector2 dir = Unit(e - s);
    const float q = (p - s).magnitude();
    // Here v counts as one whole step. Droplets in a sweep now or one step back are left to the
    // push after the loop.
    if (InAnySweptRegion(p) || InAnySweptRegion(p - v)) continue;
    const bool behind = InAnySweptRegion(p - v * 2);
    const float fromPivot = (p - o).magnitude();
    const bool onBlade = (s - o).magnitude() < fromPivot && fromPivot < (e - o).magnitude() && q > 0 &&
                         Vector2::Dot((p - s) / q, dir) > kOnBladeCosine;
    Vector2 c;
    const bool crosses = ComputeLineSegmentCross(p, p + v, s, e, c);
    if (onBlade && !behind) {
      // Close to the blade's line, the droplet is set onto it and keeps only its motion along the
      // blade.
      p = s + dir * q;
      v = dir * Vector2::Dot(v, dir);
    } else if (crosses && !behind) {
      // Moves up to the blade, then slides: at (0,0) with v = (2,1) and a vertical blade at x = 1,
      // the crossing is (1, 0.5) and v becomes (1, 1).
      v = (c - p) + dir * Vector2::Dot(dir, p + v - c);
    }
  }
  Vector2 w;
  float sigma = 0;
  // The strength is 0 or 1, so a threshold of 1 or more turns the push off.
  if (IsPointBetweenAnyWiper(p, w, sigma) && sigma > wipersThreshold) {
    const Vector2 b0 = wipers.Length() > 0 ? Unit(End(wipers[0].pos) - Start(wipers[0].pos)) : Vector2::right();
    // Picks the blade normal on the side w points to, so the droplet is driven ahead of the wiper
    // while p jumps onto the blade.
    const Vector2 n = Cross2d(b0, Unit(w)) > 0 ? Vector2{-b0.y, b0.x} : Vector2{b0.y, -b0.x};
    const float speed = sigma * wipersSpeed * w.magnitude() + Vector2::Dot(v, n);
    v = n * speed;
    p = p + w;
  }
}

void ClearConsumedJob::Execute(int index) const {
  // Capped because failed claims also raise the counter; without it the loop would run into the
  // next cell's slots.
  const int consumed = std::min(consumedCounts[index], maxPerCell);
  for (int s = 0; s < consumed; ++s) bufferToClear[index * maxPerCell + s] = emptyDroplet;
  consumedCounts[index] = 0;
}

}  // namespace WindshieldEffects
