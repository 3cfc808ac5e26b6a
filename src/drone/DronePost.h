#pragma once

#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DepthOfField.h"
#include "engine/render/ScreenSpaceLensFlare.h"
#include "engine/render/Volume.h"

namespace engine {
class Transform;
}

/// The drone view's camera rows on its global volume: depth of field (mode, manual or automatic
/// focus, aperture), lens-flare strength and the lens rain drops, all on a private copy of the
/// volume's profile.
class DronePost : public engine::MonoBehaviour {
 public:
  /// Automatic focus looks this far at most, metres.
  static constexpr float MaxFocusDistance = 60;

  engine::Ref<engine::render::Volume> _volume;
  /// Where automatic focus looks from, and along.
  engine::Ref<engine::Transform> cameraTransform;

  /// 0 off, 1 gaussian, 2 bokeh; halves go to even.
  void SetDofMode(float mode);
  /// Metres; 0.05 or less hands the focus to automatic focus.
  void SetDofDistance(float metres);
  void SetDofAperture(float aperture);
  /// The flare row: intensity = value x 20 / 100.
  void SetFlares(float value);
  void SetDrops(float value) { SetDrops(value > 0.1f); }
  void SetDrops(bool on);

  /// One automatic-focus step toward a target distance (speed-limited, then smoothed).
  void StepFocus(float target, float deltaTime);
  float CurrentDistance() const { return _currentDistance; }
  float TargetDistance() const { return _tempDistance; }
  engine::render::DepthOfField* depthOfField() const { return _dof; }
  engine::render::ScreenSpaceLensFlare* lensFlare() const { return _lensFlare; }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void ApplyFocus(float distance);

  float _manualDistance = 0;
  float _tempDistance = 0;
  float _currentDistance = 0;
  std::shared_ptr<engine::render::VolumeProfile> _runtime;
  engine::render::DepthOfField* _dof = nullptr;
  engine::render::ScreenSpaceLensFlare* _lensFlare = nullptr;
  engine::render::VolumeComponent* _drops = nullptr;
};
