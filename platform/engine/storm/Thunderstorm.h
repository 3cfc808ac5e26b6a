#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::storm {

/// The thunderstorm effect: lightning bolts around the camera it renders for, as often as its
/// strike probability asks, from a small pool of bolt objects. One per scene.
class Thunderstorm : public MonoBehaviour {
 public:
  /// The scene's storm, set when it is created and cleared when it is destroyed; none without one.
  static Thunderstorm* Instance();

  /// The camera the storm renders for; bolts fall around it. Without one nothing strikes.
  Ref<Transform> cameraTransform;
  /// Thunder heard closer than this (metres) cracks; farther it rolls.
  float closeThunderDistance = 400;
  /// Thunder beyond this (metres) is not heard.
  float farThunderDistance = 2500;
  /// Metres per second.
  float speedOfSound = 340;
  /// Thunder volume (0..1) by distance in metres.
  AnimationCurve distanceToVolume = AnimationCurve::Linear(0, 1, 2500, 0);
  /// Shortest and longest pause between strikes (seconds), by strike probability.
  AnimationCurve shortestPause = AnimationCurve::Linear(0, 40, 1, 2);
  AnimationCurve longestPause = AnimationCurve::Linear(0, 80, 1, 10);
  /// Strikes land this far from the camera (metres, horizontally).
  float nearestStrike = 60;
  float farthestStrike = 3000;
  /// How long a bolt stays lit, seconds of game time.
  float boltSeconds = 0.3f;
  /// Bolts in the pool; a strike while all are lit is lost.
  int poolSize = 4;

  /// 0 silences the storm; above that, strikes come sooner the higher it is.
  float strikeProbability() const { return strikeProbability_; }
  void SetStrikeProbability(float probability);

  /// The bolt objects lit now, in pool order.
  std::vector<GameObject*> boltsInUse() const;
  /// Lights a bolt at `position`; none when every bolt of the pool is lit.
  GameObject* Strike(const Vector3& position);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Bolt {
    Ref<GameObject> object;
    float litUntil = 0;
    bool inUse = false;
  };
  void DrawPause();
  void StrikeAroundCamera();

  std::vector<Bolt> pool_;
  float strikeProbability_ = 0;
  float nextStrike_ = -1;
};

}  // namespace engine::storm
