#include "CameraReport.h"

#include <cstdio>

#include "RenderPipelineSetup.h"
#include "camera/Kinemo_Camera.h"
#include "camera/Kinemo_CameraMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/vehicle/VehicleController.h"
#include "input/VehicleInputManager.h"

namespace {

const char* ViewName(int mode) {
  static const char* const names[] = {"TPS", "FPS", "WHEEL", "FIXED", "CINEMATIC", "TOP"};
  return mode >= 0 && mode <= Kinemo_Camera::TOP ? names[mode] : "?";
}

// Renders the main camera once and prints what the speed blur's pass drew, if it ran; from the
// hood, also how many levels the glass blur behind the wet windshield drew, when it is on.
void PrintBlurs(float speed, bool hood) {
  using namespace engine::render;
  const Camera* camera = Camera::main();
  if (!camera) return;
  const FrameRecord frame = FrameRenderer::Render(*camera);
  if (const auto radius = RenderPipelineSetup::DrawnBlurRadius(frame))
    std::printf("[Render] Speed blur at %.0f km/h: radius %.2f\n", speed, *radius);
  else
    std::printf("[Render] Speed blur at %.0f km/h: none\n", speed);
  if (const int levels = RenderPipelineSetup::DrawnGlassBlurLevels(frame); hood && levels > 0)
    std::printf("[Render] Glass blur: %d levels\n", levels);
}

// The mix the hood view muffles while the car sounds from inside.
void PrintMix() {
  engine::GameObject* effects = engine::GameObject::Find("Camera Effects");
  auto* mixer = effects ? effects->GetComponent<Kinemo_CameraMixer>() : nullptr;
  float cutoff = 0, gain = 0;
  if (!mixer || !mixer->mixerGroup || !mixer->mixerGroup->audioMixer->GetFloat("CutoffFreq", cutoff) ||
      !mixer->mixerGroup->audioMixer->GetFloat("Gain", gain))
    return;
  std::printf("[Audio] Mix: low-pass at %.0f Hz, bass gain %.1f\n", cutoff, gain);
}

}  // namespace

void CameraReport::Update() {
  Kinemo_Camera* camera = Kinemo_Camera::ActivePlayerCamera();
  if (!camera || !camera->cameraTarget().playerVehicle) {
    lastMode_ = -1;
    effectsIn_ = 0;
    return;
  }
  if (firstShownAt_ < 0) firstShownAt_ = engine::Time::time();
  if (!pressed_ && engine::Time::time() - firstShownAt_ >= 5) {
    pressed_ = true;
    VehicleInputManager::OnChangedCamera.Raise();
  }
  // Effects follow the view a frame or two late: each may update before what it reads.
  if (effectsIn_ > 0 && --effectsIn_ == 0) {
    PrintBlurs(camera->cameraTarget().playerVehicle->speed, lastMode_ == Kinemo_Camera::FPS);
    PrintMix();
  }
  if (camera->cameraMode() == lastMode_) return;
  lastMode_ = camera->cameraMode();
  std::printf("[Camera] View: %s\n", ViewName(lastMode_));
  effectsIn_ = 2;
}
