/*
 * Keeps the chosen filter, intensity and exposure, and drives one Volume with a runtime profile
 * baked from them. The drone's state event borrows the volume through Hold and gives it back
 * through Release. SetFilter rebuilds the profile through ApplyState, while slider changes and the
 * timed Update mostly work on the existing one. Index 0 means Off and needs a profile only when
 * exposure is not zero.
 */
#include "drone/DroneFilters.h"

#include <algorithm>
#include <cmath>

#include "drone/DroneManager.h"
#include "drone/SliderDefault.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "filters/RuntimeVolumeProfile.h"

namespace Corvane::Drone::PostFX {

using engine::Debug;
using engine::Mathf;
using namespace engine::render;

namespace {

float Now() { return engine::Time::unscaledTime(); }

// Halves to even; the clamp keeps the conversion defined for any float.
int RoundIndex(float value, int count) {
  // NaN is the only value unequal to itself, and casting it to int would be undefined. With five
  // filters, 2.5 gives 2, 3.5 gives 4, and 90 is cut to 6 and then to 5.
  if (!(value == value)) return 0;
  const float clamped = std::clamp(value, -1.0f, static_cast<float>(count) + 1.0f);
  return std::clamp(static_cast<int>(std::nearbyint(clamped)), 0, count);
}

}  // namespace

DroneFilters::DroneFilters() = default;
DroneFilters::~DroneFilters() = default;

std::shared_ptr<VolumeProfile> DroneFilters::RuntimeProfile() const { return _main ? _main->runtime : nullptr; }

const DroneFilters::FilterEntry* DroneFilters::EntryAt(int index) const {
  if (index < 1 || index > FilterCount()) return nullptr;
  return &_filters[static_cast<size_t>(index - 1)];
}

std::string DroneFilters::LabelOf(int index) const {
  if (index <= 0 || index > FilterCount()) return _offLabel;
  const FilterEntry* entry = EntryAt(index);
  return entry && !entry->label.empty() ? entry->label : std::to_string(index);
}

// The Off label is tested first, and duplicates resolve to the lowest index. Stored labels are
// compared, so an unlabelled filter is not found by the number LabelOf gives it.
int DroneFilters::IndexOf(const std::string& label) const {
  if (label == _offLabel) return 0;
  for (int i = 1; i <= FilterCount(); ++i)
    if (EntryAt(i)->label == label) return i;
  return -1;
}

// Interpolates by ratio, so equal slider steps multiply the distance by the same factor. Were near
// 1 and far 100, the middle of the row would give 10.
float DroneFilters::MapDistance(float rowValue) {
  const float t = std::clamp(rowValue / SliderMax, 0.0f, 1.0f);
  return DistanceNear * std::pow(DistanceFar / DistanceNear, t);
}

// Keeps only the fractional part: a quarter of SliderMax gives 0.25, and SliderMax itself wraps to
// 0.
float DroneFilters::MapHue(float rowValue) {
  const float half = rowValue / SliderMax;
  return std::clamp(half - std::floor(half), 0.0f, 1.0f);
}

void DroneFilters::OnEnable() { Subscribe(); }
void DroneFilters::Start() { Subscribe(); }

// Called from OnEnable and again from Start because the manager may not exist at the first call;
// _subscribed prevents a second handler.
void DroneFilters::Subscribe() {
  if (_subscribed || !DroneManager::instance()) return;
  DroneManager::OnStateChanged.Add(this, &DroneFilters::OnDroneState);
  _subscribed = true;
}

void DroneFilters::Unsubscribe() {
  if (_subscribed) DroneManager::OnStateChanged.Remove(this, &DroneFilters::OnDroneState);
  _subscribed = false;
}

void DroneFilters::OnDisable() {
  Unsubscribe();
  Release();
}

void DroneFilters::OnDestroy() {
  Unsubscribe();
  Release();
}

void DroneFilters::OnDroneState(bool on) { on ? Hold() : Release(); }

void DroneFilters::ApplyPriority(float priority) {
  // Blending sorts by priority every time it runs, so a changed priority takes effect at once.
  if (!Mathf::Approximately(_volume->priority, priority)) _volume->priority = priority;
}

void DroneFilters::Hold() {
  if (_held) return;
  if (!_volume) {
    Debug::LogError("[DroneFilters] No Volume assigned \xE2\x80\x94 assign the drone's Filter Volume.");
    return;
  }
  _held = true;
  // Saved for Release to restore. The _held guard above stops a repeated Hold from saving the
  // borrowed values as the volume's own.
  _ownWeight = _volume->weight;
  _ownPriority = _volume->priority;
  _volume->weight = 1;
  ApplyPriority(_priority);
  if (Camera* camera = ProbeCamera()) {
    const auto* data = camera->GetComponent<PipelineCameraData>();
    const int layer = _volume->gameObject()->layer();
    if (data && layer >= 0 && layer < 32 && (data->volumeLayerMask & (1 << layer)) == 0)
      Debug::LogError("[DroneFilters] The capture camera's Volume Mask excludes layer " + std::to_string(layer) +
                      ", which is the Filter Volume's layer, so filters will not render at all.");
  }
  _index = 0;
  _exposure = 0;
  ConfigureIntensityRow(nullptr);
  ApplyState();
  // Set only now because ConfigureIntensityRow clears the flag on its way out. While it is set,
  // SetFilter ignores any change the new maximum may trigger.
  _configuringSlider = true;
  if (_slider) {
    _slider->SetMaxValue(static_cast<float>(FilterCount()));
    _slider->SetValueWithoutNotify(0);
  }
  if (_exposureSlider) _exposureSlider->SetValueWithoutNotify(0);
  _configuringSlider = false;
  FilterChanged.Raise(0);
}

void DroneFilters::Release() {
  DestroyMain();
  _probe.Update(_probe.layerMask());
  _fallbackDefaults.clear();
  if (_held && _volume) {
    _volume->weight = _ownWeight;
    _volume->priority = _ownPriority;
  }
  _index = 0;
  _held = false;
  _probed = false;
  _exposure = 0;
  _sliderValue = 1;
  _warnedMissing.clear();
  _warnedSliderTarget = false;
}

void DroneFilters::DestroyMain() {
  if (!_main) return;
  _main->Destroy(_volume.get());
  _main.reset();
}

// A null entry, as for Off, locks the row at 1. Otherwise the row starts at the filter's own
// default, cut to 0 through SliderMax.
void DroneFilters::ConfigureIntensityRow(const FilterEntry* entry) {
  const float value = entry ? std::clamp(entry->sliderDefault, 0.0f, SliderMax) : 1.0f;
  _sliderValue = value;
  if (_intensityDefault) _intensityDefault->defaultValue = value;
  if (_intensitySlider) {
    _configuringSlider = true;
    _intensitySlider->SetInteractable(entry != nullptr);
    _intensitySlider->SetValueWithoutNotify(value);
    _configuringSlider = false;
  }
}

bool DroneFilters::NeedsProfile() const { return _index > 0 || !Mathf::Approximately(_exposure, 0); }

void DroneFilters::RefreshLabel() {
  if (_valueLabel) _valueLabel->SetText(LabelOf(_index));
}

// Waits at least 0.1 seconds, so an interval of 0.02 still refreshes no more than ten times a
// second.
void DroneFilters::ScheduleRefresh() { _nextRefresh = Now() + std::max(_refreshInterval, 0.1f); }

void DroneFilters::ApplyState() {
  if (!_volume) return;
  DestroyMain();
  if (!NeedsProfile()) {
    RefreshLabel();
    return;
  }
  const FilterEntry* entry = EntryAt(_index);
  // A filter without a profile falls back to Off, but a non-zero exposure still gets a runtime
  // profile, built from a null entry.
  if (_index > 0 && (!entry || !entry->profile)) {
    Debug::LogWarning("[DroneFilters] Filter " + std::to_string(_index) + " has no profile assigned.");
    _index = 0;
    entry = nullptr;
    if (!NeedsProfile()) {
      RefreshLabel();
      return;
    }
  }
  _main = std::make_unique<BakedProfile>(*this, entry);
  _main->Build();
  _volume->SetInstantiatedProfile(_main->runtime);
  ScheduleRefresh();
  BakeMain();
  RefreshLabel();
}

void DroneFilters::SetFilter(float value) {
  if (_configuringSlider) return;
  const int index = RoundIndex(value, FilterCount());
  // The same index is skipped only if the profile's presence matches the need; otherwise it is
  // applied again.
  if (index == _index && (_main != nullptr) == NeedsProfile()) {
    RefreshLabel();
    return;
  }
  _index = index;
  ConfigureIntensityRow(EntryAt(_index));
  ApplyState();
  // Raised last and with _index, since ApplyState may have reset it to 0.
  FilterChanged.Raise(_index);
}

void DroneFilters::SetIntensity(float value) {
  if (_configuringSlider || Mathf::Approximately(value, _sliderValue)) return;
  _sliderValue = value;
  if (!_main || _index == 0) return;
  // Modes other than Intensity adjust the runtime profile directly, without going through Rebake.
  if (_main->sliderMode != SliderMode::Intensity) {
    _main->ApplySliderMode(_sliderValue);
    return;
  }
  Rebake();
}

void DroneFilters::SetExposure(float value) {
  if (Mathf::Approximately(value, _exposure)) return;
  const bool needed = NeedsProfile();
  _exposure = value;
  // With Off selected, moving exposure away from 0 or back to it creates or removes the profile;
  // other changes only rebake.
  if (needed != NeedsProfile())
    ApplyState();
  else
    Rebake();
}

void DroneFilters::Rebake() {
  ScheduleRefresh();
  BakeMain();
}

void DroneFilters::Update() {
  if (!_main || _refreshInterval <= 0 || Now() < _nextRefresh) return;
  ScheduleRefresh();
  BakeMain();
}

Camera* DroneFilters::ProbeCamera() const { return _camera ? _camera.get() : Camera::main(); }

void DroneFilters::WarnSliderTarget(const std::string& label, SliderMode mode, const char* missing) {
  // Warns once, until Release resets the flag.
  if (_warnedSliderTarget) return;
  _warnedSliderTarget = true;
  const char* name = mode == SliderMode::Hue ? "Hue" : mode == SliderMode::Distance ? "Distance" : "Intensity";
  Debug::LogWarning("[DroneFilters] Filter '" + label + "' asks for slider mode " + name + " but its profile has " +
                    missing + ". The row scales the filter instead.");
}

}  // namespace Corvane::Drone::PostFX
