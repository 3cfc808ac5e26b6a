/*
 * Connects the panel's sliders to the camera settings through a table of slider and field pairs.
 * Enabling the panel loads the saved values into the sliders and then listens for changes; a
 * change on one slider copies all of them into the settings, saves and applies. LateUpdate shows
 * the group of sliders that fits the current camera mode. Without a settings instance the value
 * methods do nothing.
 */
#include "camera/Kinemo_CameraSettingsHelper.h"

#include <utility>

#include "camera/Kinemo_Camera.h"
#include "camera/Kinemo_CameraSettings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

namespace {

using Binding = std::pair<engine::Ref<engine::Slider> Kinemo_CameraSettingsHelper::*, float Kinemo_CameraSettings::*>;

// Blur has no slider, so UpdateValues keeps its value and only ResetValues changes it from this
// panel.
constexpr Binding kBindings[] = {
    {&Kinemo_CameraSettingsHelper::height, &Kinemo_CameraSettings::Height},
    {&Kinemo_CameraSettingsHelper::distance, &Kinemo_CameraSettings::Distance},
    {&Kinemo_CameraSettingsHelper::pitch, &Kinemo_CameraSettings::Pitch},
    {&Kinemo_CameraSettingsHelper::dinamics, &Kinemo_CameraSettings::Dinamics},
    {&Kinemo_CameraSettingsHelper::rotation, &Kinemo_CameraSettings::Rotation},
    {&Kinemo_CameraSettingsHelper::shake, &Kinemo_CameraSettings::Shake},
    {&Kinemo_CameraSettingsHelper::fovMin, &Kinemo_CameraSettings::FovMin},
    {&Kinemo_CameraSettingsHelper::heightFps, &Kinemo_CameraSettings::HeightFps},
    {&Kinemo_CameraSettingsHelper::distanceFps, &Kinemo_CameraSettings::DistanceFps},
    {&Kinemo_CameraSettingsHelper::dinamicsFps, &Kinemo_CameraSettings::DinamicsFps},
    {&Kinemo_CameraSettingsHelper::shakeFps, &Kinemo_CameraSettings::ShakeFps},
    {&Kinemo_CameraSettingsHelper::fovFps, &Kinemo_CameraSettings::FovFps},
};

}  // namespace

void Kinemo_CameraSettingsHelper::OnEnable() {
  SetFromSaved();
  for (const auto& [slider, field] : kBindings)
    if (auto* s = (this->*slider).get()) s->onValueChanged.Add(this, &Kinemo_CameraSettingsHelper::UpdateValues);
}

void Kinemo_CameraSettingsHelper::OnDisable() {
  for (const auto& [slider, field] : kBindings)
    if (auto* s = (this->*slider).get()) s->onValueChanged.Remove(this, &Kinemo_CameraSettingsHelper::UpdateValues);
}

// The mode is polled each frame, so the groups follow a view change while the panel is open. -1
// stands for no settings or no camera.
void Kinemo_CameraSettingsHelper::LateUpdate() {
  auto* settings = Kinemo_CameraSettings::Instance();
  int mode = settings && settings->camera ? settings->camera->cameraMode() : -1;
  if (tps) tps->SetActive(mode == Kinemo_Camera::TPS);
  if (fps) fps->SetActive(mode == Kinemo_Camera::FPS);
}

void Kinemo_CameraSettingsHelper::UpdateValues(float) {
  auto* settings = Kinemo_CameraSettings::Instance();
  if (!settings) return;
  for (const auto& [slider, field] : kBindings)
    if (auto* s = (this->*slider).get()) settings->*field = s->value();
  settings->SaveParams();
  settings->ApplyParams();
}

// Sliders are set without notifying. Otherwise the first one would run UpdateValues, which would
// copy the sliders not yet filled over the loaded fields and save them.
void Kinemo_CameraSettingsHelper::SetFromSaved() {
  auto* settings = Kinemo_CameraSettings::Instance();
  if (!settings) return;
  settings->GetParams();
  for (const auto& [slider, field] : kBindings)
    if (auto* s = (this->*slider).get()) s->SetValueWithoutNotify(settings->*field);
}

void Kinemo_CameraSettingsHelper::ResetValues() {
  auto* settings = Kinemo_CameraSettings::Instance();
  if (!settings) return;
  settings->ResetValues();
  // Saving has to come before SetFromSaved, which reads the preferences again and would bring the
  // old values back.
  settings->SaveParams();
  settings->ApplyParams();
  SetFromSaved();
}
