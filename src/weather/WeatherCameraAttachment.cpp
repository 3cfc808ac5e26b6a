#include "weather/WeatherCameraAttachment.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "weather/RainOcclusion.h"

namespace Weather {

void WeatherCameraAttachment::FindCamera() {
  engine::render::Camera* camera = engine::render::Camera::main();
  cameraTransform_ = camera ? camera->transform() : transform();
}

void WeatherCameraAttachment::Pin() {
  if (!rainOcclusion || !cameraTransform_) return;
  rainOcclusion->isOverridePosition = true;
  rainOcclusion->overridePosition = cameraTransform_->position();
}

void WeatherCameraAttachment::Awake() { FindCamera(); }

void WeatherCameraAttachment::Start() {
  FindCamera();
  Pin();
}

// The probe stays with the camera as it drives on, not where the camera was at the start.
void WeatherCameraAttachment::LateUpdate() {
  if (!cameraTransform_) FindCamera();
  Pin();
}

}  // namespace Weather
