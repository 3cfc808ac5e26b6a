#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Weather {

class RainOcclusion;

/// Ties a cover probe to the main camera, so what covers the camera covers its rain.
class WeatherCameraAttachment : public engine::MonoBehaviour {
 public:
  engine::Ref<RainOcclusion> rainOcclusion;

  engine::Transform* cameraTransform() const { return cameraTransform_.get(); }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  // Ahead of the consumers that read the probe after the frame's updates.
  int ExecutionOrder() const override { return 800; }

 private:
  void FindCamera();
  void Pin();

  engine::Ref<engine::Transform> cameraTransform_;
};

}  // namespace Weather
