#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/PipelineCameraData.h"

namespace Corvane::Drone {
class UISwitch;
}

/// The drone view's anti-aliasing: off when drone mode starts, SMAA at medium while the player's
/// switch is on, SMAA at high for the length of a photo, and the camera's own settings back when
/// drone mode ends.
class DroneAntiAliasing : public engine::MonoBehaviour {
 public:
  using Mode = engine::render::AntialiasingMode;
  using Quality = engine::render::AntialiasingQuality;

  /// Empty: the scene's main camera.
  engine::Ref<engine::render::Camera> _camera;
  engine::Ref<Corvane::Drone::UISwitch> _switch;
  Quality _onQuality = Quality::Medium;
  Quality _photoQuality = Quality::High;

  void SetEnabled(bool on);
  void SetEnabled(float value) { SetEnabled(value >= 0.5f); }
  /// Before a photo renders: the camera (or the held one) goes to SMAA at photo quality.
  void BeginPhoto(engine::render::Camera* camera);
  /// When the photo is done or abandoned: what the camera had before it.
  void EndPhoto();
  static void Apply(engine::render::PipelineCameraData& settings, Mode mode, Quality quality);
  bool IsHeld() const { return _held; }
  bool InPhoto() const { return _inPhoto; }

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void OnDroneState(bool entered);
  void Hold();
  void Release();

  engine::Ref<engine::render::PipelineCameraData> _owned;
  Mode _beforeDroneMode = Mode::None;
  Quality _beforeDroneQuality = Quality::High;
  bool _held = false;
  engine::Ref<engine::render::PipelineCameraData> _photoTarget;
  Mode _beforePhotoMode = Mode::None;
  Quality _beforePhotoQuality = Quality::High;
  bool _inPhoto = false;
  bool _subscribed = false;
};
