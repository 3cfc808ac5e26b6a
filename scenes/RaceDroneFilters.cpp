/*
 * Builds the drone's photo looks and camera settings, with the sliders, switch and carousel that
 * drive them. Two volumes are involved: one belongs to DroneFilters, which receives the list of
 * looks, and the other holds the depth of field, flare and rain drop settings handled by
 * DronePost. Slider and switch moves reach these components through handlers that test an
 * engine::Ref first. BuildDroneFilters fills the filter list before the preview and the carousel
 * are given the filters, and then adds the camera rows.
 */
#include "RaceDroneFilters.h"

#include <memory>
#include <string>
#include <vector>

#include "drone/DroneAntiAliasing.h"
#include "drone/DroneFilterCarousel.h"
#include "drone/DroneFilterPreview.h"
#include "drone/DroneFilterTile.h"
#include "drone/DroneFilters.h"
#include "drone/DronePost.h"
#include "drone/UISwitch.h"
#include "drone/SliderDefault.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/ColorCurves.h"
#include "engine/render/DepthOfField.h"
#include "engine/render/ScreenSpaceLensFlare.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeComponentTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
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
#include "ui/CarouselNavigation.h"
#include "ui/CarouselScrollView.h"

using engine::GameObject;
using engine::render::VolumeProfile;
using Corvane::Drone::PostFX::DroneFilters;

namespace {

using Entry = DroneFilters::FilterEntry;

// Adds one effect of type T to the profile and overrides its blend; `set` then overrides whatever
// else the look changes. Parameters it does not touch keep their defaults.
template <class T, class Set>
void Look(VolumeProfile& profile, float blend, Set set) {
  T* look = profile.Add<T>();
  look->blend.Override(blend);
  set(*look);
}

// The profile must not be null, and it is named before being moved into the entry, since the
// pointer is empty after the move. The name is written on the shared profile itself, so each look
// needs a profile of its own.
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
  // Gives each look a fresh profile, so changing one look's parameters cannot reach another.
  auto profile = [] { return std::make_shared<VolumeProfile>(); };
  // For effects that need only their blend. The generic parameter lets this one lambda serve every
  // filter type.
  auto none = [](auto&) {};
  {
    auto p = profile();
    Look<CelFilter>(*p, 1, [](CelFilter& c) { c.bands.Override(4); });
    // Two effects share this profile: the cel shading at full blend and the outline held back to
    // 0.8.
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
    // The same filter as "Handheld" at the same blend; the palette override is all that sets the
    // two apart.
    Look<PaletteDitherFilter>(*p, 1, [](PaletteDitherFilter& d) { d.palette.Override(DitherPalette::Cga); });
    looks.push_back(Make("Arcade", p));
  }
  {
    auto p = profile();
    Look<DepthHalftoneFilter>(*p, 1, none);
    // The four looks that use Distance, namely this one, "Haze", "Silhouette" and "Night Glow",
    // each contain a depth-based filter. Looks made without a mode get Intensity.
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
      // Saturation is lowered and lift raised for the far part of the picture. The tint keeps blue
      // at 1 with green at 0.9 and red at 0.85, so it leans towards blue.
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
    // Added with nothing overridden, so it changes no curve by itself. This is the only look with
    // curves and the only one in Hue mode.
    p->Add<engine::render::ColorCurves>();
    looks.push_back(Make("Colour Pop", p, DroneFilters::SliderMode::Hue));
  }
  return looks;
}

// Hands back the slider and, through `reset`, its SliderDefault, overwriting whatever the variable
// held. The value is set without notifying and the caller attaches the handler afterwards, so
// building a row triggers no change.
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

// One look's tile: the thumbnail with the look's name over it.
engine::PrefabRef TileTemplate() {
  // Made once and shared. The image and label are stored in the tile's own fields as the tile is
  // built, so they need no lookup by name.
  static const auto prefab = std::make_shared<const engine::Prefab>(engine::Prefab{"Filter Tile", [](GameObject& root) {
    engine::RectTransform::Ensure(&root)->SetSizeDelta({256, 144});
    auto* tile = root.AddComponent<DroneFilterTile>();
    tile->_image = root.AddComponent<engine::RawImage>();
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetParent(root.transform(), false);
    tile->_label = label->AddComponent<engine::Text>();
    tile->_offName = engine::LocalizedPhrase("Texts", "Drone filter off");
  }});
  return prefab;
}

// Expects filters and preview to exist already, as it only stores the pointers. At the template's
// width of 256 with a spacing of 16, five tiles take 5 * 256 + 4 * 16 = 1344 of the row's 1400
// units, and a sixth would not fit whole.
void BuildCarousel(GameObject* hud, DroneFilters* filters, DroneFilterPreview* preview) {
  GameObject* row = GameObject::Create("Filter Carousel");
  row->transform()->SetParent(hud->transform(), false);
  auto* rect = engine::RectTransform::Ensure(row);
  rect->SetSizeDelta({1400, 180});
  rect->SetAnchoredPosition({0, -420});
  row->AddComponent<engine::Image>();
  auto* view = row->AddComponent<CarouselScroll::CarouselScrollView>();
  view->axis = CarouselScroll::CarouselScrollAxis::Horizontal;
  view->spacing = 16;
  // The pad steps the looks along the row.
  row->AddComponent<CarouselScroll::CarouselNavigation>();
  auto* carousel = row->AddComponent<DroneFilterCarousel>();
  carousel->_view = view;
  carousel->_elementTemplate = TileTemplate();
  carousel->_filters = filters;
  carousel->_preview = preview;
}

// The drone's own global volume: depth of field, lens flare (and the lens rain drops where the
// scene has them) overridden, so that the camera rows take effect.
engine::render::Volume* DroneVolume(GameObject* root) {
  GameObject* go = GameObject::Create("Drone Volume");
  // Returned inactive; BuildCameraRows switches it on once DronePost has its volume and the camera
  // transform.
  go->SetActive(false);
  go->transform()->SetParent(root->transform(), false);
  auto* volume = go->AddComponent<engine::render::Volume>();
  volume->priority = 5;
  volume->profile->name = "Drone Post";
  auto* dof = volume->profile->Add<engine::render::DepthOfField>();
  // Only the override flags are set here, not the values. Without the flag a volume parameter is
  // ignored in blending, so later writes to it would not show.
  dof->mode.overrideState = dof->focusDistance.overrideState = dof->gaussianStart.overrideState = true;
  dof->gaussianEnd.overrideState = dof->aperture.overrideState = true;
  volume->profile->Add<engine::render::ScreenSpaceLensFlare>()->intensity.overrideState = true;
  // The effect is looked up by name because it may not be registered, in which case the profile
  // goes without it. The cast gives null if "enabled" is not a bool parameter, and the flag is
  // then left alone.
  if (const auto* drops = engine::render::VolumeComponentTypes::Find("RainDropsEffectVolumeComponent")) {
    volume->profile->components.push_back(drops->create());
    if (auto* on = dynamic_cast<engine::render::VolumeParameter<bool>*>(
            engine::render::VolumeComponentTypes::Field(*volume->profile->components.back(), "enabled")))
      on->overrideState = true;
  }
  return volume;
}

void BuildCameraRows(GameObject* root, GameObject* panel, engine::Transform* eye) {
  engine::render::Volume* volume = DroneVolume(root);
  auto* post = volume->gameObject()->AddComponent<DronePost>();
  post->_volume = volume;
  post->cameraTransform = eye;
  // Comes after the volume and the camera transform are set, so DronePost does not become active
  // with empty fields.
  volume->gameObject()->SetActive(true);
  engine::Ref<DronePost> rows(post);
  // Row demands a variable for the default. These rows have no use for it, so each call simply
  // overwrites the last.
  Corvane::Drone::SliderDefault* reset = nullptr;
  auto* mode = Row(panel, "Depth Of Field Slider", {420, 240}, 0, 2, 1, reset);
  // Limits the slider to 0, 1 and 2. The start value of 1 is already whole, and the handler is not
  // attached yet.
  mode->SetWholeNumbers(true);
  mode->onValueChanged.AddHandler([rows](float v) {
    if (rows) rows->SetDofMode(v);
  });
  Row(panel, "Focus Distance Slider", {420, 180}, 0, 60, 0, reset)->onValueChanged.AddHandler([rows](float v) {
    if (rows) rows->SetDofDistance(v);
  });
  Row(panel, "Aperture Slider", {420, 120}, 1, 22, 2.8f, reset)->onValueChanged.AddHandler([rows](float v) {
    if (rows) rows->SetDofAperture(v);
  });
  Row(panel, "Flares Slider", {420, 60}, 0, 100, 0, reset)->onValueChanged.AddHandler([rows](float v) {
    if (rows) rows->SetFlares(v);
  });
  // This row is built even where the rain drop effect is not registered.
  Row(panel, "Rain Drops Slider", {420, 0}, 0, 1, 1, reset)->onValueChanged.AddHandler([rows](float v) {
    if (rows) rows->SetDrops(v);
  });

  auto* aa = root->AddComponent<DroneAntiAliasing>();
  GameObject* switchRow = GameObject::Create("Anti-aliasing Switch");
  switchRow->transform()->SetParent(panel->transform(), false);
  engine::RectTransform::Ensure(switchRow)->SetSizeDelta({100, 50});
  engine::RectTransform::Ensure(switchRow)->SetAnchoredPosition({420, -80});
  switchRow->AddComponent<engine::Selectable>();
  auto* toggle = switchRow->AddComponent<Corvane::Drone::UISwitch>();
  GameObject* knob = GameObject::Create("Knob");
  knob->transform()->SetParent(switchRow->transform(), false);
  toggle->_knob = engine::RectTransform::Ensure(knob);
  GameObject* track = GameObject::Create("Track On");
  track->transform()->SetParent(switchRow->transform(), false);
  toggle->_trackOn = track->AddComponent<engine::Image>();
  // The link runs both ways: the component holds its switch, and the handler below carries switch
  // changes back to the component. No start state is set here.
  aa->_switch = toggle;
  engine::Ref<DroneAntiAliasing> smoothing(aa);
  toggle->OnValueChanged().AddHandler([smoothing](bool on) {
    if (smoothing) smoothing->SetEnabled(on);
  });
}

}  // namespace

DroneFilters* BuildDroneFilters(GameObject* root, GameObject* hud, GameObject* panel, engine::Transform* eye) {
  GameObject* volumeObject = GameObject::Create("Drone Filter Volume");
  volumeObject->transform()->SetParent(root->transform(), false);
  auto* volume = volumeObject->AddComponent<engine::render::Volume>();
  auto* filters = root->AddComponent<DroneFilters>();
  filters->_volume = volume;
  filters->_filters = GameLooks();
  engine::Ref<DroneFilters> selection(filters);
  Corvane::Drone::SliderDefault* reset = nullptr;
  filters->_intensitySlider = Row(panel, "Filter Intensity Slider", {0, -140}, 0, DroneFilters::SliderMax, 1, reset);
  // Has to be stored before the exposure row is made, because that call writes its own default
  // into the same variable.
  filters->_intensityDefault = reset;
  filters->_intensitySlider->onValueChanged.AddHandler([selection](float v) {
    if (selection) selection->SetIntensity(v);
  });
  // Runs evenly to both sides of 0, so the start value leaves equal room to darken and to
  // brighten.
  filters->_exposureSlider = Row(panel, "Exposure Slider", {0, -190}, -3, 3, 0, reset);
  filters->_exposureSlider->onValueChanged.AddHandler([selection](float v) {
    if (selection) selection->SetExposure(v);
  });

  // On the HUD, so tiles are tapped and rendered only while the drone HUD shows.
  auto* preview = hud->AddComponent<DroneFilterPreview>();
  preview->_filters = filters;
  // Comes after the preview, whose pointer the carousel keeps.
  BuildCarousel(hud, filters, preview);
  BuildCameraRows(root, panel, eye);
  return filters;
}
