#include "RaceDroneFilters.h"

#include <memory>
#include <string>
#include <vector>

#include "drone/DroneFilters.h"
#include "drone/SliderDefault.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ColorCurves.h"
#include "engine/render/Volume.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "filters/CelFilter.h"
#include "filters/ClarityFilter.h"
#include "filters/DepthDispersionFilter.h"
#include "filters/DepthGradeFilter.h"
#include "filters/DepthHalftoneFilter.h"
#include "filters/DepthSliceFilter.h"
#include "filters/GlowBoostFilter.h"
#include "filters/GrainFilter.h"
#include "filters/HalationFilter.h"
#include "filters/InkOutlineFilter.h"
#include "filters/LumaSplitFilter.h"
#include "filters/PaletteDitherFilter.h"
#include "filters/PosterFilter.h"

using engine::GameObject;
using engine::render::VolumeProfile;
using Corvane::Drone::PostFX::DroneFilters;

namespace {

using Entry = DroneFilters::FilterEntry;

template <class T, class Set>
void Look(VolumeProfile& profile, float blend, Set set) {
  T* look = profile.Add<T>();
  look->blend.Override(blend);
  set(*look);
}

Entry Make(const char* label, std::shared_ptr<VolumeProfile> profile,
           DroneFilters::SliderMode slider = DroneFilters::SliderMode::Intensity) {
  profile->name = label;
  Entry entry;
  entry.label = label;
  entry.profile = std::move(profile);
  entry.sliderMode = slider;
  return entry;
}

// The game's looks, in carousel order. Each is written as a change from the defaults.
std::vector<Entry> GameLooks() {
  std::vector<Entry> looks;
  auto profile = [] { return std::make_shared<VolumeProfile>(); };
  auto none = [](auto&) {};
  {
    auto p = profile();
    Look<CelFilter>(*p, 1, [](CelFilter& c) { c.bands.Override(4); });
    Look<InkOutlineFilter>(*p, 0.8f, none);
    looks.push_back(Make("Comic", p));
  }
  {
    auto p = profile();
    Look<PosterFilter>(*p, 1, none);
    looks.push_back(Make("Poster", p));
  }
  {
    auto p = profile();
    Look<PaletteDitherFilter>(*p, 1, none);
    looks.push_back(Make("Handheld", p));
  }
  {
    auto p = profile();
    Look<PaletteDitherFilter>(*p, 1, [](PaletteDitherFilter& d) { d.palette.Override(DitherPalette::Cga); });
    looks.push_back(Make("Arcade", p));
  }
  {
    auto p = profile();
    Look<DepthHalftoneFilter>(*p, 1, none);
    looks.push_back(Make("Halftone", p, DroneFilters::SliderMode::Distance));
  }
  {
    auto p = profile();
    Look<InkOutlineFilter>(*p, 1, [](InkOutlineFilter& i) { i.paperBlend.Override(0.85f); });
    looks.push_back(Make("Sketch", p));
  }
  {
    auto p = profile();
    Look<GrainFilter>(*p, 0.6f, none);
    Look<HalationFilter>(*p, 0.7f, none);
    looks.push_back(Make("Film", p));
  }
  {
    auto p = profile();
    Look<ClarityFilter>(*p, 1, [](ClarityFilter& c) { c.amount.Override(0.6f); });
    looks.push_back(Make("Crisp", p));
  }
  {
    auto p = profile();
    Look<DepthGradeFilter>(*p, 1, [](DepthGradeFilter& g) {
      g.farSaturation.Override(-0.6f);
      g.farLift.Override(0.25f);
      g.farTint.Override({0.85f, 0.9f, 1, 1});
    });
    looks.push_back(Make("Haze", p, DroneFilters::SliderMode::Distance));
  }
  {
    auto p = profile();
    Look<DepthSliceFilter>(*p, 1, none);
    looks.push_back(Make("Silhouette", p, DroneFilters::SliderMode::Distance));
  }
  {
    auto p = profile();
    Look<GlowBoostFilter>(*p, 1, none);
    Look<DepthDispersionFilter>(*p, 0.6f, none);
    looks.push_back(Make("Night Glow", p, DroneFilters::SliderMode::Distance));
  }
  {
    auto p = profile();
    Look<LumaSplitFilter>(*p, 1, [](LumaSplitFilter& l) { l.radial.Override(true); });
    p->Add<engine::render::ColorCurves>();
    looks.push_back(Make("Colour Pop", p, DroneFilters::SliderMode::Hue));
  }
  return looks;
}

engine::Slider* Row(GameObject* panel, const char* name, engine::Vector2 at, float minValue, float maxValue,
                    float value, Corvane::Drone::SliderDefault*& reset) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(panel->transform(), false);
  auto* rect = engine::RectTransform::Ensure(go);
  rect->SetSizeDelta({400, 40});
  rect->SetAnchoredPosition(at);
  auto* slider = go->AddComponent<engine::Slider>();
  slider->SetMinValue(minValue);
  slider->SetMaxValue(maxValue);
  slider->SetValueWithoutNotify(value);
  reset = go->AddComponent<Corvane::Drone::SliderDefault>();
  reset->defaultValue = value;
  GameObject* label = GameObject::Create("Label");
  label->transform()->SetParent(go->transform(), false);
  label->AddComponent<engine::Text>()->SetText(name);
  return slider;
}

}  // namespace

DroneFilters* BuildDroneFilters(GameObject* root, GameObject* panel) {
  GameObject* volumeObject = GameObject::Create("Drone Filter Volume");
  volumeObject->transform()->SetParent(root->transform(), false);
  auto* volume = volumeObject->AddComponent<engine::render::Volume>();
  auto* filters = root->AddComponent<DroneFilters>();
  filters->_volume = volume;
  filters->_filters = GameLooks();
  engine::Ref<DroneFilters> selection(filters);
  Corvane::Drone::SliderDefault* reset = nullptr;
  filters->_intensitySlider = Row(panel, "Filter Intensity Slider", {0, -140}, 0, DroneFilters::SliderMax, 1, reset);
  filters->_intensityDefault = reset;
  filters->_intensitySlider->onValueChanged.AddHandler([selection](float v) {
    if (selection) selection->SetIntensity(v);
  });
  filters->_exposureSlider = Row(panel, "Exposure Slider", {0, -190}, -3, 3, 0, reset);
  filters->_exposureSlider->onValueChanged.AddHandler([selection](float v) {
    if (selection) selection->SetExposure(v);
  });
  return filters;
}
