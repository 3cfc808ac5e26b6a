/*
 * Maps one intensity from 0 to 1 onto the amplitude and frequency of a noise component on the
 * virtual camera. The setters limit and store their value, then call Apply, which gets the
 * component through PrepareNoise. Entering drone mode also wires up the slider, either one found
 * by name or a copy of a tilt slider, and its handler feeds SetIntensity. Both entering and
 * leaving put the intensity back to 0.
 */
#include "drone/DroneCameraShake.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "drone/DroneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/CameraRig.h"
#include "engine/render/CameraRigNoise.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Corvane::Drone {

namespace {

// The object itself, then each child's whole subtree in order, inactive ones included.
engine::GameObject* FindDepthFirst(engine::GameObject* at, const std::string& name) {
  if (at->name() == name) return at;
  for (engine::Transform* child : at->transform()->children())
    if (engine::GameObject* found = FindDepthFirst(child->gameObject(), name)) return found;
  return nullptr;
}

// The whole text has to parse: "0.5" is a number, while "50%" and an empty string are not.
bool IsNumber(const std::string& text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// The copy's caption, not its value readout.
void Retitle(engine::GameObject* copy) {
  const auto labels = copy->GetComponentsInChildren<engine::Text>(true);
  for (engine::Text* label : labels) {
    const std::string& text = label->text();
    // "Tilt" is taken as the caption and "0.50" is passed over; a text longer than six characters
    // counts as a caption even if it is numeric.
    if (!text.empty() && (text.size() > 6 || !IsNumber(text))) {
      label->SetText("Shake");
      return;
    }
  }
  // Reached only when each label is empty or a short number, so the object's name has to tell
  // caption from readout.
  for (engine::Text* label : labels) {
    if (label->gameObject()->name().find("Value") == std::string::npos) {
      label->SetText("Shake");
      return;
    }
  }
}

}  // namespace

void DroneCameraShake::Awake() {
  if (DroneManager* manager = DroneManager::instance()) {
    // References set beforehand win; the manager only fills the empty ones.
    if (!virtualCamera) virtualCamera = manager->virtualCamera;
    if (!canvas) canvas = manager->canvas;
  }
  PrepareNoise();
  intensity_ = 0;
  Apply();
}

void DroneCameraShake::Start() {
  if (subscribed_) return;
  DroneManager::OnStateChanged.Add(this, &DroneCameraShake::DroneStateChanged);
  subscribed_ = true;
}

void DroneCameraShake::OnDestroy() {
  // The event is static and outlives this component, so a handler left on it would point at a
  // destroyed object.
  if (subscribed_) DroneManager::OnStateChanged.Remove(this, &DroneCameraShake::DroneStateChanged);
  subscribed_ = false;
}

void DroneCameraShake::DroneStateChanged(bool entered) {
  if (entered) {
    // Both calls keep what they found earlier, so a later entry only retries what was not
    // available before.
    PrepareNoise();
    PrepareSlider();
  }
  // A created slider keeps showing its last place.
  intensity_ = 0;
  Apply();
}

engine::render::CameraRigNoise* DroneCameraShake::PrepareNoise() {
  if (noise_ || !virtualCamera) return noise_.get();
  engine::GameObject* rig = virtualCamera->gameObject();
  noise_ = rig->GetComponent<engine::render::CameraRigNoise>();
  // An existing component is preferred and one is added only if the rig has none. The result is
  // cached, so the profile is assigned just once.
  if (!noise_) noise_ = rig->AddComponent<engine::render::CameraRigNoise>();
  if (!noiseProfile.empty()) noise_->noiseProfile = noiseProfile;
  return noise_.get();
}

void DroneCameraShake::Apply() {
  engine::render::CameraRigNoise* noise = PrepareNoise();
  if (!noise) return;
  // Tiny values count as rest: the amplitude becomes exactly 0 instead of a faint tremor.
  if (intensity_ <= 0.001f) {
    noise->amplitudeGain = 0;
    noise->frequencyGain = minFrequency;
    return;
  }
  // With the default settings an intensity of 0.5 gives amplitude 0.28 * 0.25 = 0.07 and frequency
  // 0.2 + 0.5 * 0.25 = 0.325. The floor on the exponent keeps the curve rising when the power is
  // zero or negative.
  noise->amplitudeGain = maxAmplitude * std::pow(intensity_, std::max(intensityPower, 0.01f));
  noise->frequencyGain = minFrequency + engine::Mathf::Clamp01(intensity_) * (maxFrequency - minFrequency);
}

void DroneCameraShake::SetIntensity(float value) {
  intensity_ = engine::Mathf::Clamp01(value);
  Apply();
}

void DroneCameraShake::SetMaxAmplitude(float value) {
  // A negative limit becomes 0, and the current intensity is applied again under the new limit.
  maxAmplitude = std::max(0.0f, value);
  Apply();
}

void DroneCameraShake::SetMaxFrequency(float value) {
  maxFrequency = std::max(0.0f, value);
  Apply();
}

void DroneCameraShake::ToggleAdvanced() {
  advancedOpen_ = !advancedOpen_;
  for (const auto& row : advancedRows)
    if (row) row->SetActive(advancedOpen_);
  if (!advancedArrow) return;
  if (!arrowCaptured_) {
    // The closed rotation is captured on the first toggle, before the arrow has been turned. Later
    // toggles start from it, so turns do not add up.
    arrowClosed_ = advancedArrow->transform()->localRotation();
    arrowCaptured_ = true;
  }
  advancedArrow->transform()->SetLocalRotation(advancedOpen_ ? arrowClosed_ * engine::Quaternion::Euler(0, 0, 180)
                                                             : arrowClosed_);
}

void DroneCameraShake::PrepareSlider() {
  // sliderReady_ is set only at the very end, so an attempt that found nothing is repeated on the
  // next entry.
  if (!createSliderIfMissing || sliderReady_ || !canvas) return;
  engine::GameObject* root = canvas->gameObject();
  engine::Slider* found = nullptr;
  // An object with the right name but no Slider on it leaves found null, and the search goes on to
  // the tilt slider.
  if (engine::GameObject* named = FindDepthFirst(root, SliderName)) found = named->GetComponent<engine::Slider>();
  if (!found) {
    engine::Slider* tilt = nullptr;
    for (engine::Slider* candidate : root->GetComponentsInChildren<engine::Slider>(true))
      if (candidate->gameObject()->name().find("Tilt") != std::string::npos) {
        tilt = candidate;
        break;
      }
    if (!tilt) return;
    engine::GameObject* original = tilt->gameObject();
    engine::GameObject* copy = engine::Instantiate(*original, original->transform()->position(),
                                                   original->transform()->rotation(), original->transform()->parent());
    if (!copy) return;
    copy->SetName(SliderName);
    // The tilt slider may have been found inactive, and its copy would then be inactive too.
    copy->SetActive(true);
    engine::RectTransform::Ensure(copy)->SetAnchoredPosition(sliderAnchoredPosition);
    found = copy->GetComponent<engine::Slider>();
    if (!found) return;
    Retitle(copy);
  }
  // Nothing of the tilt slider's listeners: the shake moves only the shake.
  found->onValueChanged.Clear();
  found->SetMinValue(0);
  found->SetMaxValue(1);
  found->SetWholeNumbers(false);
  found->SetValueWithoutNotify(0);
  // Added after the silent reset to 0, so the wiring itself does not call SetIntensity.
  found->onValueChanged.AddHandler(this, [this](float value) { SetIntensity(value); });
  slider_ = found;
  sliderReady_ = true;
}

}  // namespace Corvane::Drone
