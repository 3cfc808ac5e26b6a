/*
 * Works out how far a viewer inside a box is from its openings and turns that distance into a fog
 * multiplier. Volumes join a shared list when enabled and leave it when disabled.
 * GetFogFreeDistance takes the point and view direction into each volume's local space, lets
 * TryGetFogFreeDistance judge that box, and keeps the largest answer. FogFactor then maps 0 to
 * unchanged fog and longer distances to thinner fog.
 */
#include "weather/ClosedSpaceFogVolume.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Weather {
namespace {

using engine::Mathf;
using engine::Vector3;

// A static inside the function is built on first use, so the list does not depend on the order in
// which globals are initialised.
std::vector<engine::Ref<ClosedSpaceFogVolume>>& Active() {
  static std::vector<engine::Ref<ClosedSpaceFogVolume>> volumes;
  return volumes;
}
// The variable exists so that its initialiser registers the callback that empties the list.
const bool registered = engine::OnReset([] { Active().clear(); });

bool Has(ClosedSpaceFogVolume::OpenFaces faces, ClosedSpaceFogVolume::OpenFaces face) {
  return (static_cast<std::int32_t>(faces) & static_cast<std::int32_t>(face)) != 0;
}

// An opening ahead counts at its distance, one behind farther, so the fog follows the view.
float Weigh(float d, float facing, float behindFactor) {
  // facing runs from 1 straight ahead to -1 straight behind. With behindFactor 0.25, an opening 10
  // m behind has weight 0.25 and counts as 40 m, and one to the side has weight 0.625 and counts
  // as 16 m. A weight of 0 makes it infinitely far.
  if (facing >= 1) return d;
  const float b = Mathf::Clamp01(behindFactor);
  const float w = b + (1 - b) * Mathf::Clamp01(facing * 0.5f + 0.5f);
  return w <= 0 ? Mathf::Infinity : d / w;
}

}  // namespace

const std::vector<engine::Ref<ClosedSpaceFogVolume>>& ClosedSpaceFogVolume::active() { return Active(); }

bool ClosedSpaceFogVolume::AnyActive() {
  // References can be empty, so a list with entries does not prove that a volume exists.
  for (const auto& volume : Active())
    if (volume) return true;
  return false;
}

void ClosedSpaceFogVolume::OnEnable() {
  cachedTransform = transform();
  Active().emplace_back(this);
}

void ClosedSpaceFogVolume::OnDisable() {
  auto& volumes = Active();
  // Empty references are removed along with this volume.
  volumes.erase(std::remove_if(volumes.begin(), volumes.end(),
                               [this](const engine::Ref<ClosedSpaceFogVolume>& v) { return !v || v.get() == this; }),
                volumes.end());
}

bool ClosedSpaceFogVolume::TryGetFogFreeDistance(const Vector3& localPoint, const Vector3& localForward,
                                                 const Vector3& center, const Vector3& size, const Vector3& axisScale,
                                                 OpenFaces faces, float behindFactor, float& distance) {
  const Vector3 p = localPoint - center;
  // The absolute value lets a negative size describe the same box. Points exactly on a face count
  // as inside.
  const Vector3 half(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f);
  if (std::fabs(p.x) > half.x || std::fabs(p.y) > half.y || std::fabs(p.z) > half.z) {
    distance = 0;
    return false;
  }
  struct Face {
    OpenFaces face;
    float along;  // local distance to the face along its axis
    float scale;
    float facing;
  };
  const Face candidates[] = {
      {OpenFaces::Right, half.x - p.x, axisScale.x, localForward.x},
      {OpenFaces::Left, p.x + half.x, axisScale.x, -localForward.x},
      {OpenFaces::Top, half.y - p.y, axisScale.y, localForward.y},
      {OpenFaces::Bottom, p.y + half.y, axisScale.y, -localForward.y},
      {OpenFaces::Front, half.z - p.z, axisScale.z, localForward.z},
      {OpenFaces::Back, p.z + half.z, axisScale.z, -localForward.z},
  };
  // Stays infinite when no face is open. Each local distance is multiplied by its axis scale, so 5
  // units at scale 2 count as 10.
  distance = Mathf::Infinity;
  for (const Face& face : candidates)
    if (Has(faces, face.face))
      distance = std::min(distance, Weigh(face.along * std::fabs(face.scale), face.facing, behindFactor));
  return true;
}

float ClosedSpaceFogVolume::GetFogFreeDistance(const Vector3& position, const Vector3& forward, float behindFactor) {
  return GetFogFreeDistance(Active(), position, forward, behindFactor);
}

float ClosedSpaceFogVolume::GetFogFreeDistance(const std::vector<engine::Ref<ClosedSpaceFogVolume>>& volumes,
                                               const Vector3& position, const Vector3& forward, float behindFactor) {
  float best = 0;
  for (const auto& ref : volumes) {
    ClosedSpaceFogVolume* volume = ref.get();
    // The caller may pass its own list, so disabled or inactive volumes are filtered here too.
    if (!volume || !volume->enabled() || !volume->gameObject()->activeInHierarchy()) continue;
    engine::Transform* at = volume->transform();
    const Vector3 localPoint = at->InverseTransformPoint(position);
    const Vector3 localForward = at->InverseTransformDirection(forward);
    float distance = 0;
    if (TryGetFogFreeDistance(localPoint, localForward, volume->center, volume->size, at->lossyScale(),
                              volume->openFaces, behindFactor, distance))
      best = std::max(best, distance);
  }
  // The cap also turns the infinite distance of a closed box into a finite one.
  return std::min(best, MaxFogFreeDistance);
}

float ClosedSpaceFogVolume::FogFactor(float f, float m) {
  // Testing f first makes f = 0 give full fog even when m is 0 as well. For f = 30 and m = 10 the
  // factor is 0.25; at f = m it is one half.
  if (f <= 0) return 1;
  if (m <= 0) return 0;
  return m / (f + m);
}

float ClosedSpaceFogVolume::ProbeFogFactor(float f, float distanceMultiplier, float m) {
  // A negative multiplier counts as 0 and leaves the fog at full strength. With f = 10 and m = 20,
  // a multiplier of 2 gives 20 / 40 = 0.5.
  return FogFactor(std::max(distanceMultiplier, 0.0f) * f, m);
}

}  // namespace Weather
