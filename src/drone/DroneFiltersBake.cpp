/*
 * Bakes run-time volume profiles for the picked filter and for the carousel tiles. Build clones a
 * filter's components once, and Bake then rewrites the clones as often as needed from the source
 * component, the scene's value and the type's defaults. Scene values come from one probe stack
 * shared by all bakes, filled while the filter volume is muted so that the filter is not measured
 * against itself. Bake runs in a fixed order, components, then the distance or hue row, then
 * exposure, because the later steps build on what the earlier ones left.
 */
#include <algorithm>
#include <cmath>

#include "drone/DroneFilters.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/VolumeComponentTypes.h"
#include "filters/IDroneFilterDistance.h"
#include "filters/RuntimeVolumeProfile.h"
#include "filters/VolumeDeltaBaker.h"

namespace Corvane::Drone::PostFX {

using engine::Debug;
using engine::Mathf;
using namespace engine::render;

namespace {

std::string TypeName(std::type_index type) {
  const VolumeComponentTypes::Type* known = VolumeComponentTypes::Find(type);
  return known ? known->name : type.name();
}

}  // namespace

DroneFilters::BakedProfile::BakedProfile(DroneFilters& owner, const FilterEntry* filterEntry)
    : entry(filterEntry), _owner(&owner) {}

// Appends to the bindings, so it expects a new object or one that has been through Destroy.
// Without an entry the profile holds just the colour adjustments that carry the exposure row.
void DroneFilters::BakedProfile::Build() {
  runtime = std::make_shared<VolumeProfile>();
  const VolumeProfile* source = entry ? entry->profile.get() : nullptr;
  runtime->name = (source ? source->name : std::string("Drone Exposure")) + " (Runtime)";
  const size_t count = source ? source->components.size() : 0;
  for (size_t i = 0; i < count; ++i) {
    VolumeComponent* component = source->components[i].get();
    if (!component || !component->active) continue;
    const VolumeComponentTypes::Type* type = VolumeComponentTypes::Of(*component);
    if (!type) continue;
    const auto& excluded = _owner->_excludedTypeNames;
    if (std::find(excluded.begin(), excluded.end(), type->name) != excluded.end()) continue;
    // The binding keeps raw pointers to both sides. The source lives in the entry's profile and
    // the copy in the run-time one, so neither may go away while the bindings are in use.
    runtime->components.push_back(type->clone(*component));
    VolumeComponent* copy = runtime->components.back().get();
    _bindings.push_back({type->type, component, copy});
    if (auto* adjustments = dynamic_cast<ColorAdjustments*>(component))
      filterOwnsExposure = adjustments->postExposure.overrideState;
  }
  _exposureTarget = runtime->TryGet<ColorAdjustments>();
  if (!_exposureTarget) {
    auto* added = runtime->Add<ColorAdjustments>();
    // With its overrides off, the added component has no effect until ApplyExposure switches post
    // exposure on. It gets no binding, so the loop in Bake passes it by.
    for (VolumeParameterBase* p : added->parameters()) p->overrideState = false;
    _exposureTarget = added;
  }
  // Stays at Intensity when the component that a hue or distance row needs is absent; the row then
  // scales the filter's strength instead.
  sliderMode = SliderMode::Intensity;
  if (!entry) return;
  if (entry->sliderMode == SliderMode::Hue) {
    _hueTarget = runtime->TryGet<ColorCurves>();
    if (_hueTarget)
      sliderMode = SliderMode::Hue;
    else
      _owner->WarnSliderTarget(entry->label, SliderMode::Hue, "no Color Curves");
  } else if (entry->sliderMode == SliderMode::Distance) {
    for (const Binding& b : _bindings)
      if (auto* distance = dynamic_cast<IDroneFilterDistance*>(b.runtime)) _distanceTargets.push_back(distance);
    if (!_distanceTargets.empty())
      sliderMode = SliderMode::Distance;
    else
      _owner->WarnSliderTarget(entry->label, SliderMode::Distance, "no component with a distance");
  }
}

void DroneFilters::BakedProfile::Bake(bool probed, float k, bool absolute, float rowValue, float exposure) {
  for (const Binding& b : _bindings) {
    VolumeComponent* base = nullptr;
    if (probed) {
      base = _owner->_probe.Get(b.type);
      // insert().second is true just the first time a type is added, which keeps the warning from
      // coming back at each refresh.
      if (!base && _owner->_warnedMissing.insert(b.type).second)
        Debug::LogWarning("[DroneFilters] " + TypeName(b.type) +
                          " is not in the resolved volume stack, so there is no scene value to offset from and the "
                          "filter's own value is used. Add it to the Default Volume Profile if this is a build.");
    }
    VolumeDeltaBaker::Bake(b.source, base, _owner->DefaultsOf(b.type), b.runtime, k, absolute);
  }
  ApplySliderMode(rowValue);
  // At k 0 the filter's own exposure does not count, so the row is then added to the scene's value
  // even if the filter overrides it.
  ApplyExposure(exposure, k > 0 && entry && filterOwnsExposure, probed);
}

void DroneFilters::BakedProfile::ApplySliderMode(float rowValue) {
  if (!runtime) return;
  if (sliderMode == SliderMode::Distance) {
    const float distance = MapDistance(rowValue);
    for (IDroneFilterDistance* target : _distanceTargets) target->Distance().Override(distance);
  } else if (sliderMode == SliderMode::Hue) {
    WriteHueCurve(MapHue(rowValue));
  }
}

void DroneFilters::BakedProfile::WriteHueCurve(float hue) {
  // _appliedHue starts at -1, which is no position on the hue row, so the first call gets through;
  // later ones rebuild the 48 keys when the hue has moved.
  if (!_hueTarget || Mathf::Approximately(hue, _appliedHue)) return;
  _appliedHue = hue;
  std::vector<engine::Keyframe> keys(HueCurveKeys);
  constexpr int last = HueCurveKeys - 1;
  // Distance from the hue is measured round the colour circle, so it works across the seam: t 0.95
  // and hue 0.05 are 36 degrees apart. Up to 30 degrees the value is 0.5, from 45 on it is 0, with
  // a smoothstep between; 36 degrees gives s 0.4 and about 0.32.
  auto valueAt = [hue](int i) {
    const float t = static_cast<float>(i) / static_cast<float>(last);
    const float turns = t - hue + 0.5f;
    const float d = std::fabs(turns - std::floor(turns) - 0.5f) * 360.0f;
    const float s = std::clamp((d - HueWindowDegrees) / HueFeatherDegrees, 0.0f, 1.0f);
    const float smooth = s * s * (3 - 2 * s);
    return 0.5f * (1 - smooth);
  };
  for (int i = 0; i < HueCurveKeys; ++i) {
    // An end key has one neighbour, so its slope is taken over 1/47 of the curve; the keys between
    // use both neighbours over 2/47.
    const int next = std::min(i + 1, last), previous = std::max(i - 1, 0);
    const float span = static_cast<float>(next - previous) / static_cast<float>(last);
    const float tangent = (valueAt(next) - valueAt(previous)) / span;
    keys[static_cast<size_t>(i)] = {static_cast<float>(i) / static_cast<float>(last), valueAt(i), tangent, tangent};
  }
  TextureCurveParameter& curve = _hueTarget->hueVsSat;
  curve.value.Release();
  curve.value = TextureCurve{engine::AnimationCurve(std::move(keys)), 0.5f, true, {0, 1}};
  curve.overrideState = true;
}

// An override replaces the scene's post exposure rather than adding to it, so the sum is made
// here: scene 0.5 with the row at 1 writes 1.5. With the row at 0 the override is switched off and
// the scene shows through, unless the filter supplies the value.
void DroneFilters::BakedProfile::ApplyExposure(float exposure, bool filterProvides, bool probed) {
  if (!_exposureTarget) return;
  if (Mathf::Approximately(exposure, 0)) {
    if (!filterProvides) _exposureTarget->postExposure.overrideState = false;
    return;
  }
  float from = 0;
  if (filterProvides) {
    from = _exposureTarget->postExposure.value;
  } else {
    if (!probed) return;
    auto* scene = _owner->_probe.Get<ColorAdjustments>();
    if (!scene) {
      const std::type_index type(typeid(ColorAdjustments));
      if (_owner->_warnedMissing.insert(type).second)
        Debug::LogWarning("[DroneFilters] " + TypeName(type) +
                          " is not in the resolved volume stack, so there is no scene value to offset from and the "
                          "filter's own value is used. Add it to the Default Volume Profile if this is a build.");
      return;
    }
    from = scene->postExposure.value;
  }
  _exposureTarget->postExposure.Override(from + exposure);
}

// The bindings and targets point into the profile being destroyed, so they go with it. Resetting
// the hue to -1 makes a rebuilt profile write its curve again.
void DroneFilters::BakedProfile::Destroy(engine::render::Volume* target) {
  RuntimeVolumeProfile::Destroy(runtime, target);
  _bindings.clear();
  _exposureTarget = nullptr;
  _distanceTargets.clear();
  _hueTarget = nullptr;
  filterOwnsExposure = false;
  sliderMode = SliderMode::Intensity;
  _appliedHue = -1;
}

// Creates one default component per type and keeps it in the map, which owns it. An unregistered
// type gives null and is not cached.
VolumeComponent* DroneFilters::DefaultsOf(std::type_index type) {
  auto it = _fallbackDefaults.find(type);
  if (it != _fallbackDefaults.end()) return it->second.get();
  const VolumeComponentTypes::Type* known = VolumeComponentTypes::Find(type);
  if (!known) return nullptr;
  return (_fallbackDefaults[type] = known->create()).get();
}

// Fills the probe stack with the scene as it looks without the filter. The weight is restored
// after the last read, since a type first read later would include the filter. Returns false, with
// the volume untouched, when there is no camera or volume.
bool DroneFilters::Probe() {
  Camera* camera = ProbeCamera();
  if (!camera || !_volume) return false;
  const float weight = _volume->weight;
  _volume->weight = 0;
  _probe.Update(FilterVolumeStack::LayerMaskOf(*camera));
  // The stack reads lazily: every type the bakes may ask for is read now, while the filter is muted.
  if (_main)
    for (const Binding& b : _main->bindings()) _probe.Get(b.type);
  for (const FilterEntry& entry : _filters)
    if (entry.profile)
      for (const auto& c : entry.profile->components)
        if (const auto* component = c.get()) _probe.Get(std::type_index(typeid(*component)));
  // Read even if no filter uses it, because ApplyExposure starts from the scene's post exposure.
  _probe.Get<ColorAdjustments>();
  _volume->weight = weight;
  _probed = true;
  _probeTime = engine::Time::unscaledTime();
  return true;
}

void DroneFilters::BakeMain() {
  if (!_volume || !_main) return;
  const FilterEntry* entry = _main->entry;
  const bool absolute = entry && entry->mode == CombineMode::Absolute;
  const bool noExposure = Mathf::Approximately(_exposure, 0);
  float k = _sliderValue;
  bool probe = true;
  // Probing is skipped where no scene value is needed. With no filter or the row at 0, just a
  // non-zero exposure calls for it; an absolute filter at full strength needs it for exposure it
  // does not own.
  if (_main->sliderMode == SliderMode::Intensity) {
    if (!entry || _sliderValue <= 0)
      probe = !noExposure;
    else if (absolute && _sliderValue >= 0.9999f)
      probe = !(_main->filterOwnsExposure || noExposure);
  } else {
    // Here the row sets a distance or a hue, so the filter itself goes in at full strength.
    k = 1;
    if (absolute) probe = !(_main->filterOwnsExposure || noExposure);
  }
  // When a needed probe fails, the profile keeps the values of its last bake.
  if (probe && !Probe()) return;
  _main->Bake(probe, k, absolute, _sliderValue, _exposure);
}

// The result is built but not yet baked; BakePreview gives it values. It holds a pointer to the
// filter entry, so the list of filters must not be reallocated while previews exist.
std::unique_ptr<DroneFilters::PreviewProfile> DroneFilters::CreatePreview(int index) {
  const FilterEntry* entry = EntryAt(index);
  if (!entry || !entry->profile) return nullptr;
  auto baked = std::make_unique<BakedProfile>(*this, entry);
  baked->Build();
  return std::make_unique<PreviewProfile>(std::move(baked), index);
}

bool DroneFilters::BakePreview(PreviewProfile* preview) {
  if (!preview || !preview->baked || !preview->baked->runtime) return false;
  // Tiles baked within this window of a probe share it, so a whole carousel can cost one probe.
  // The 0.1 s floor keeps that true for a refresh interval of 0.
  const float fresh = std::max(_refreshInterval, 0.1f);
  if (!(_probed && engine::Time::unscaledTime() - _probeTime < fresh) && !Probe()) return false;
  BakedProfile& baked = *preview->baked;
  // A tile shows the filter at its default row position, not at the live slider, but with the
  // current exposure.
  const float row = std::clamp(baked.entry->sliderDefault, 0.0f, SliderMax);
  const float k = baked.sliderMode != SliderMode::Intensity ? 1.0f : row;
  baked.Bake(true, k, baked.entry->mode == CombineMode::Absolute, row, _exposure);
  return true;
}

void DroneFilters::DestroyPreview(std::unique_ptr<PreviewProfile>& preview) {
  if (!preview) return;
  if (preview->baked) preview->baked->Destroy(nullptr);
  preview.reset();
}

}  // namespace Corvane::Drone::PostFX
