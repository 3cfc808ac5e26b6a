#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Weather {

/// A box-shaped tunnel or covered section and the faces through which it opens to the outside.
/// While the camera is inside one, the weather manager thins the scene fog by how far the camera
/// can see before it reaches an opening.
class ClosedSpaceFogVolume : public engine::MonoBehaviour {
 public:
  /// Faces in the volume's own axes.
  enum class OpenFaces : std::int32_t { None = 0, Right = 1, Left = 2, Top = 4, Bottom = 8, Front = 16, Back = 32 };

  static constexpr float MaxFogFreeDistance = 100000;

  /// Box centre and size in the object's local units.
  engine::Vector3 center{0, 0, 0};
  engine::Vector3 size{10, 10, 10};
  /// A tunnel open at both ends by default.
  OpenFaces openFaces = static_cast<OpenFaces>(48);

  engine::Vector3 Center() const { return center; }
  engine::Vector3 Size() const { return size; }
  OpenFaces Faces() const { return openFaces; }

  /// The enabled volumes, in the order they were enabled.
  static const std::vector<engine::Ref<ClosedSpaceFogVolume>>& active();
  static bool AnyActive();

  /// The largest fog-free distance (metres) of the volumes holding `position`, capped at
  /// MaxFogFreeDistance; 0 outside every one.
  static float GetFogFreeDistance(const engine::Vector3& position, const engine::Vector3& forward, float behindFactor);
  static float GetFogFreeDistance(const std::vector<engine::Ref<ClosedSpaceFogVolume>>& volumes,
                                  const engine::Vector3& position, const engine::Vector3& forward,
                                  float behindFactor);
  /// One box in its own space: false (distance 0) when the point lies outside it, else the
  /// nearest opening weighed by how far it lies from the viewing direction, infinite with none.
  static bool TryGetFogFreeDistance(const engine::Vector3& localPoint, const engine::Vector3& localForward,
                                    const engine::Vector3& center, const engine::Vector3& size,
                                    const engine::Vector3& axisScale, OpenFaces faces, float behindFactor,
                                    float& distance);

  /// The fog multiplier for a fog-free distance f and match distance m: m / (f + m).
  static float FogFactor(float f, float m);
  static float FogDensity(float weatherDensity, float f, float m) { return FogFactor(f, m) * weatherDensity; }
  static float ProbeFogFactor(float f, float distanceMultiplier, float m);

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Transform> cachedTransform;
};

constexpr ClosedSpaceFogVolume::OpenFaces operator|(ClosedSpaceFogVolume::OpenFaces a,
                                                   ClosedSpaceFogVolume::OpenFaces b) {
  return static_cast<ClosedSpaceFogVolume::OpenFaces>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

/// Offered to rendering code that fogs a probe's view: how much farther it sees than the camera.
class ClosedSpaceFogProbe : public engine::MonoBehaviour {
 public:
  float distanceMultiplier = 2;
  float DistanceMultiplier() const { return distanceMultiplier; }
};

}  // namespace Weather
