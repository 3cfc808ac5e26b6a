#pragma once

#include <memory>

#include "engine/core/MonoBehaviour.h"

namespace engine::render {
class MotionBlur;
class VolumeProfile;
}  // namespace engine::render

/// Motion blur whose strength follows the frame time, so slow frames do not smear more. One per
/// process, kept across scenes.
class FrameDependentMotionBlur : public engine::MonoBehaviour {
 public:
  static FrameDependentMotionBlur* Instance();
  /// Off until something turns it on; the settings' blur choice turns it off.
  static bool Enabled;

  int targetFrameRate = 60;
  float targetMotionBlur = 0.2f;
  std::shared_ptr<engine::render::VolumeProfile> volumeProfile;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::render::MotionBlur* motionBlur_ = nullptr;
};
