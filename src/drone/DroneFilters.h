#pragma once

#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorAdjustments.h"
#include "engine/render/ColorCurves.h"
#include "engine/render/Volume.h"
#include "filters/FilterVolumeStack.h"

class IDroneFilterDistance;

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace Corvane::Drone {
class SliderDefault;
}

namespace Corvane::Drone::PostFX {

/// The photo filter the player picked while the drone flies, baked onto the drone's filter
/// volume as a run-time profile: the scene's own post-processing (probed with the filter volume
/// muted) moved by the filter's change, scaled by the intensity row, with the exposure row on top.
/// Re-baked every refresh interval, as the scene's volumes change under the flying drone.
class DroneFilters : public engine::MonoBehaviour {
 public:
  enum class CombineMode { Relative = 0, Absolute = 1 };
  enum class SliderMode { Intensity = 0, Distance = 1, Hue = 2 };

  static constexpr float SliderMax = 2;
  static constexpr float DistanceNear = 0.5f;
  static constexpr float DistanceFar = 30;
  static constexpr float HueWindowDegrees = 30;
  static constexpr float HueFeatherDegrees = 15;
  static constexpr int HueCurveKeys = 48;

  struct FilterEntry {
    /// Shown on the carousel tile; not localised.
    std::string label;
    std::shared_ptr<engine::render::VolumeProfile> profile;
    CombineMode mode = CombineMode::Relative;
    SliderMode sliderMode = SliderMode::Intensity;
    /// Where the intensity row sits when the filter is picked (0..2).
    float sliderDefault = 1;
  };

  struct Binding {
    std::type_index type = std::type_index(typeid(void));
    engine::render::VolumeComponent* source = nullptr;
    engine::render::VolumeComponent* runtime = nullptr;
  };

  class BakedProfile;
  class PreviewProfile;

  // Scene data.
  engine::Ref<engine::render::Volume> _volume;
  float _priority = 1000;
  engine::Ref<engine::render::Camera> _camera;
  std::vector<FilterEntry> _filters;
  std::vector<std::string> _excludedTypeNames{"DepthOfField"};
  engine::Ref<engine::Slider> _slider;
  engine::Ref<engine::Slider> _exposureSlider;
  engine::Ref<engine::Slider> _intensitySlider;
  engine::Ref<SliderDefault> _intensityDefault;
  engine::Ref<engine::Text> _valueLabel;
  std::string _offLabel = "Off";
  float _refreshInterval = 0.5f;

  DroneFilters();
  ~DroneFilters() override;

  int FilterCount() const { return static_cast<int>(_filters.size()); }
  int Filter() const { return _index; }
  float Intensity() const { return _sliderValue; }
  float Exposure() const { return _exposure; }
  engine::render::Volume* Volume() const { return _volume.get(); }
  /// The run-time profile on the filter volume now; null while none is needed.
  std::shared_ptr<engine::render::VolumeProfile> RuntimeProfile() const;
  bool IsHeld() const { return _held; }

  /// The name of a filter: the off label outside 1..count, else its label (its index when empty).
  std::string LabelOf(int index) const;
  /// Picks a filter: rounded half to even and clamped to 0..count; 0 is no filter.
  void SetFilter(float value);
  void ClearFilter() { SetFilter(0); }
  /// The first filter labelled so (0 for the off label), or -1.
  int IndexOf(const std::string& label) const;
  /// The intensity row, 0..2.
  void SetIntensity(float value);
  /// The exposure row, in EV.
  void SetExposure(float value);
  void Rebake();

  /// The distance row: 0.5 m at 0, about 3.87 m at 1, 30 m at 2.
  static float MapDistance(float rowValue);
  /// The hue row in turns: both ends give hue 0.
  static float MapHue(float rowValue);

  /// A baked profile for a carousel tile's filter (1..count), put on no volume; null otherwise.
  std::unique_ptr<PreviewProfile> CreatePreview(int index);
  /// Bakes the tile's profile against the scene as it is now; false when it cannot.
  bool BakePreview(PreviewProfile* preview);
  void DestroyPreview(std::unique_ptr<PreviewProfile>& preview);

  /// Raised after every effective pick, and with 0 when drone mode starts.
  engine::Event<int> FilterChanged;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class BakedProfile;
  void Subscribe();
  void Unsubscribe();
  void OnDroneState(bool on);
  void Hold();
  void Release();
  void ApplyPriority(float priority);
  void ConfigureIntensityRow(const FilterEntry* entry);
  void ApplyState();
  void RefreshLabel();
  bool NeedsProfile() const;
  const FilterEntry* EntryAt(int index) const;
  void BakeMain();
  bool Probe();
  engine::render::Camera* ProbeCamera() const;
  engine::render::VolumeComponent* DefaultsOf(std::type_index type);
  void ScheduleRefresh();
  void WarnSliderTarget(const std::string& label, SliderMode mode, const char* missing);
  void DestroyMain();

  FilterVolumeStack _probe;
  bool _probed = false;
  float _probeTime = -std::numeric_limits<float>::infinity();
  std::unique_ptr<BakedProfile> _main;
  std::map<std::type_index, std::unique_ptr<engine::render::VolumeComponent>> _fallbackDefaults;
  std::set<std::type_index> _warnedMissing;
  int _index = 0;
  float _exposure = 0;
  float _sliderValue = 1;
  bool _configuringSlider = false;
  bool _warnedSliderTarget = false;
  float _nextRefresh = 0;
  float _ownWeight = 1, _ownPriority = 0;
  bool _held = false;
  bool _subscribed = false;
};

/// One run-time profile and what it takes to bake it again.
class DroneFilters::BakedProfile {
 public:
  BakedProfile(DroneFilters& owner, const FilterEntry* entry);

  const FilterEntry* entry = nullptr;
  std::shared_ptr<engine::render::VolumeProfile> runtime;
  SliderMode sliderMode = SliderMode::Intensity;
  /// The filter's own colour adjustments override post exposure.
  bool filterOwnsExposure = false;

  void Build();
  void Bake(bool probed, float k, bool absolute, float rowValue, float exposure);
  void ApplySliderMode(float rowValue);
  void ApplyExposure(float exposure, bool filterProvides, bool probed);
  void Destroy(engine::render::Volume* target);
  const std::vector<Binding>& bindings() const { return _bindings; }
  engine::render::ColorAdjustments* exposureTarget() const { return _exposureTarget; }
  engine::render::ColorCurves* hueTarget() const { return _hueTarget; }
  const std::vector<IDroneFilterDistance*>& distanceTargets() const { return _distanceTargets; }

 private:
  void WriteHueCurve(float hue);

  DroneFilters* _owner;
  std::vector<Binding> _bindings;
  engine::render::ColorAdjustments* _exposureTarget = nullptr;
  std::vector<IDroneFilterDistance*> _distanceTargets;
  engine::render::ColorCurves* _hueTarget = nullptr;
  float _appliedHue = -1;
};

/// A carousel tile's baked profile.
class DroneFilters::PreviewProfile {
 public:
  PreviewProfile(std::unique_ptr<BakedProfile> profile, int index) : baked(std::move(profile)), Index(index) {}
  std::unique_ptr<BakedProfile> baked;
  int Index;
  std::shared_ptr<engine::render::VolumeProfile> Profile() const { return baked ? baked->runtime : nullptr; }
};

}  // namespace Corvane::Drone::PostFX
