/*
 * Builds the layout editor as one inactive tree and returns its root for the caller to show. Each
 * control carries a ControlElement for its stored layout and a handle whose dragger points back to
 * that element. The sliders and the two buttons call methods of the ControlsEditorManager on the
 * root, which also holds the steering controls, the gearbox and the slider panel.
 */
#include "TouchLayoutEditor.h"

#include <string>

#include "MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "settings/ControlElement.h"
#include "settings/ControlElementDragger.h"
#include "settings/ControlsEditorManager.h"

using engine::GameObject;
using engine::Vector2;
using MenuWidgets::Child;
using MenuWidgets::Label;

namespace {

// The reference screen the controls are laid out on, in canvas units.
constexpr Vector2 kArea{1920, 1080};

struct ControlSpot {
  const char* name;
  // The id ties a control to its stored layout, so changing one parts the control from layouts
  // already saved; the name only labels the object.
  const char* id;
  Vector2 at;
  Vector2 size;
};

// Where each driving control stands by design; its layout is stored under its id.
constexpr ControlSpot kWheel{"Steering Wheel", "SteeringWheel", {-650, -280}, {360, 360}};
constexpr ControlSpot kButtons[] = {{"Steer Left", "SteerLeft", {-820, -400}, {200, 200}},
                                    {"Steer Right", "SteerRight", {-560, -400}, {200, 200}}};
constexpr ControlSpot kPedals[] = {{"Gas", "Gas", {820, -380}, {200, 260}},
                                   {"Brake", "Brake", {560, -400}, {200, 200}},
                                   {"Handbrake", "Handbrake", {560, -180}, {160, 160}}};
constexpr ControlSpot kGearbox{"Gearbox", "Gearbox", {820, -60}, {160, 260}};

GameObject* Control(GameObject* area, const ControlSpot& spot) {
  GameObject* go = Child(spot.name, area);
  go->SetActive(false);
  auto* rect = engine::RectTransform::Ensure(go);
  rect->SetSizeDelta(spot.size);
  rect->SetAnchoredPosition(spot.at);
  go->AddComponent<engine::Image>();
  auto* element = go->AddComponent<ControlElement>();
  element->_idName = spot.id;
  element->_targetTransform = rect;
  element->_canvasGroup = go->AddComponent<engine::CanvasGroup>();
  GameObject* handle = Child("Handle", go);
  handle->SetActive(false);
  // The handle is as large as the control, so a drag can begin anywhere on it.
  engine::RectTransform::Ensure(handle)->SetSizeDelta(spot.size);
  handle->AddComponent<engine::Image>();
  auto* dragger = handle->AddComponent<ControlElementDragger>();
  dragger->_element = element;
  GameObject* highlight = Child("Highlight", handle);
  highlight->AddComponent<engine::Image>();
  highlight->SetActive(false);
  dragger->_highlight = highlight;
  // Under an inactive parent these calls set only the objects' own flags. The element and the
  // dragger, both fully wired by now, wake when the screen itself is shown.
  handle->SetActive(true);
  go->SetActive(true);
  return go;
}

}  // namespace

GameObject* BuildTouchLayoutEditor(GameObject* parent) {
  GameObject* screen = Child("Touch Layout Editor", parent);
  screen->SetActive(false);
  screen->AddComponent<engine::Image>();
  auto* editor = screen->AddComponent<ControlsEditorManager>();
  GameObject* area = Child("Controls Area", screen);
  engine::RectTransform::Ensure(area)->SetSizeDelta(kArea);
  editor->_steeringWheel = Control(area, kWheel);
  for (const ControlSpot& spot : kButtons) editor->_steeringButtons.emplace_back(Control(area, spot));
  // The pedals are not handed to the editor, unlike the steering controls and the gearbox, which
  // it holds in fields.
  for (const ControlSpot& spot : kPedals) Control(area, spot);
  editor->_gearbox = Control(area, kGearbox);

  GameObject* sliders = Child("Adjust", screen);
  // Still off when the function returns; the editor holds this panel as `_interface`.
  sliders->SetActive(false);
  // The slider handlers outlive this function and may outlive the editor, so they hold a Ref and
  // test it on each call instead of keeping a raw pointer.
  engine::Ref<ControlsEditorManager> ref(editor);
  auto slider = [&](const char* name, float min, float max, void (ControlsEditorManager::*apply)(float)) {
    auto* bar = Child(name, sliders)->AddComponent<engine::Slider>();
    bar->SetMinValue(min);
    bar->SetMaxValue(max);
    // Added after the range is set, so a value moved by the new limits cannot reach the editor
    // while it is being built.
    bar->onValueChanged.AddHandler([ref, apply](float value) {
      if (ref) (ref.get()->*apply)(value);
    });
    return bar;
  };
  // Scale runs from half to double size. Opacity stops at 0.2, so the slider cannot make a control
  // vanish.
  editor->_scale = slider("Scale", 0.5f, 2, &ControlsEditorManager::SetScale);
  editor->_alpha = slider("Opacity", 0.2f, 1, &ControlsEditorManager::SetAlpha);
  editor->_interface = sliders;
  MenuWidgets::Press("Reset", screen, MenuWidgets::Calls(editor, &ControlsEditorManager::ResetControls));
  MenuWidgets::Press("Close", screen, MenuWidgets::Calls(editor, &ControlsEditorManager::Close));
  return screen;
}
