/*
 * Checks the editor for on-screen controls: loading and storing a layout for each control id,
 * dragging within the parent, the sliders of the selected control, reset, and which controls a
 * scheme shows. BuildEditor() wires everything inside the prefab callback, and the tests use the
 * result straight away without a frame step. Layouts live in PlayerPrefs under keys made from the
 * id, so two editors built in one test share them. Drag() both selects a control and moves it.
 */
#include "settings/ControlsEditorManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "settings/ControlElement.h"
#include "settings/ControlElementDragger.h"
#include "settings/ControlLayout.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Plain pointers for the tests to reach into the scene; the struct owns none of the objects.
struct Editor {
  ControlsEditorManager* manager = nullptr;
  ControlElementDragger* throttle = nullptr;
  ControlElementDragger* wide = nullptr;
};

// A 1000 x 500 parent area holding a 100 x 100 throttle (opacity 0.8) and a 1200 x 50 bar.
Editor BuildEditor(float scaleFactor) {
  Editor editor;
  // The callback fills in the local editor by reference, so it has to run before Instantiate()
  // returns.
  GameObject* root = engine::Instantiate(engine::Prefab{"Editor", [&editor, scaleFactor](GameObject& go) {
    go.AddComponent<engine::Canvas>()->SetScaleFactor(scaleFactor);
    auto* manager = go.AddComponent<ControlsEditorManager>();
    GameObject* area = GameObject::Create("Area");
    area->transform()->SetParent(go.transform());
    auto* areaRect = RectTransform::Ensure(area);
    areaRect->SetSizeDelta({1000, 500});
    // Builds one control whose element, dragger and canvas group sit on the same object and move
    // its own rectangle. Position, size and opacity given here are the design layout that a reset
    // returns to.
    auto control = [&](const char* id, Vector2 size, Vector2 position, float alpha) {
      GameObject* item = GameObject::Create(id);
      item->transform()->SetParent(area->transform());
      auto* rect = RectTransform::Ensure(item);
      rect->SetSizeDelta(size);
      rect->SetAnchoredPosition(position);
      auto* element = item->AddComponent<ControlElement>();
      element->_idName = id;
      element->_targetTransform = rect;
      element->_canvasGroup = item->AddComponent<engine::CanvasGroup>();
      element->_canvasGroup->SetAlpha(alpha);
      auto* dragger = item->AddComponent<ControlElementDragger>();
      dragger->_element = element;
      GameObject* highlight = GameObject::Create("Highlight");
      highlight->transform()->SetParent(item->transform());
      // Starts hidden, so a visible highlight can only come from selecting the control.
      highlight->SetActive(false);
      dragger->_highlight = highlight;
      return dragger;
    };
    editor.throttle = control("Throttle", {100, 100}, {300, -100}, 0.8f);
    editor.wide = control("Bar", {1200, 50}, {0, 0}, 1.0f);
    GameObject* sliders = GameObject::Create("Sliders");
    sliders->transform()->SetParent(go.transform());
    manager->_interface = sliders;
    manager->_scale = sliders->AddComponent<engine::Slider>();
    // A test scales a control to 2 and expects the slider to show it, so the range has to reach
    // past that.
    manager->_scale->SetMaxValue(3);
    manager->_alpha = GameObject::Create("Alpha")->AddComponent<engine::Slider>();
    for (const char* name : {"Wheel", "Left", "Right", "Gearbox"}) {
      GameObject* part = GameObject::Create(name);
      part->transform()->SetParent(go.transform());
    }
    manager->_steeringWheel = go.transform()->Find("Wheel")->gameObject();
    manager->_steeringButtons = {go.transform()->Find("Left")->gameObject(), go.transform()->Find("Right")->gameObject()};
    manager->_gearbox = go.transform()->Find("Gearbox")->gameObject();
    editor.manager = manager;
  }});
  (void)root;
  return editor;
}

// Sends the press before the movement, as a real gesture does. With a delta of zero the call
// merely selects the control.
void Drag(ControlElementDragger* dragger, Vector2 delta) {
  engine::PointerEventData e;
  e.delta = delta;
  dragger->OnPointerDown(e);
  dragger->OnDrag(e);
}

class ControlsEditorTest : public test::EngineTest {};

TEST_F(ControlsEditorTest, FirstRunStoresTheDesignLayout) {
  BuildEditor(1);
  EXPECT_TRUE(ControlLayout::Has("Throttle"));
  // Nothing was stored before, so building the editor alone writes the design values: position,
  // scale 1 and opacity.
  EXPECT_EQ(PlayerPrefs::GetFloat("Control_Throttle_x", 0), 300);
  EXPECT_EQ(PlayerPrefs::GetFloat("Control_Throttle_y", 0), -100);
  EXPECT_EQ(PlayerPrefs::GetFloat("Control_Throttle_Scale", 0), 1);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Control_Throttle_Alpha", 0), 0.8f);

  // A stored layout wins over the design one, for every control with that id.
  ControlLayout::Save("Throttle", -50, 20, 1.5f, 0.4f);
  // This editor is built with the same design values as the first, yet comes up with the saved
  // position, scale and opacity.
  Editor second = BuildEditor(1);
  ControlElement* element = second.throttle->Element();
  EXPECT_EQ(element->Position(), (Vector2{-50, 20}));
  EXPECT_EQ(element->Target()->transform()->localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(element->_canvasGroup->alpha(), 0.4f);
}

TEST_F(ControlsEditorTest, DragsFollowTheCanvasScaleAndStayInsideWhereTheControlFits) {
  Editor editor = BuildEditor(2);
  Drag(editor.throttle, {100, 40});
  EXPECT_EQ(editor.manager->SelectedControl(), editor.throttle);
  // Pointer movement is divided by the canvas scale of 2: 100 becomes 50 and 40 becomes 20, so
  // (300, -100) moves to (350, -80). The new place is stored during the drag.
  EXPECT_EQ(editor.throttle->Element()->Position(), (Vector2{350, -80}));
  EXPECT_EQ(PlayerPrefs::GetFloat("Control_Throttle_x", 0), 350);

  Drag(editor.throttle, {2000, -2000});
  // The edge of the control stops at the edge of the parent: 500 - 50 = 450 across and 250 - 50 =
  // 200 down. Unlimited, the drag would have reached (1350, -1080).
  EXPECT_EQ(editor.throttle->Element()->Position(), (Vector2{450, -200}));

  // Wider than its parent: x stays as dragged, y is still held inside.
  Drag(editor.wide, {1000, 1000});
  // 1000 / 2 = 500 on both axes. The bar is wider than the area, so x keeps 500, but y is cut to
  // 250 - 25 = 225.
  EXPECT_EQ(editor.wide->Element()->Position(), (Vector2{500, 225}));
}

TEST_F(ControlsEditorTest, SelectionDrivesTheSlidersAndResetRestoresTheDesign) {
  Editor editor = BuildEditor(1);
  // The sliders stay hidden until a control is selected, as they would have nothing to act on.
  EXPECT_FALSE(editor.manager->_interface->activeSelf());
  Drag(editor.throttle, {10, 10});
  EXPECT_TRUE(editor.manager->_interface->activeSelf());
  EXPECT_TRUE(editor.throttle->_highlight->activeSelf());
  // The slider setters act on the selected control and store the change at once.
  editor.manager->SetScale(2);
  editor.manager->SetAlpha(0.3f);
  ControlElement* element = editor.throttle->Element();
  EXPECT_EQ(element->Target()->transform()->localScale().x, 2);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Control_Throttle_Alpha", 0), 0.3f);

  // Selecting the bar moves the highlight away from the throttle and loads the bar's scale of 1
  // into the slider.
  Drag(editor.wide, {0, 0});
  EXPECT_FALSE(editor.throttle->_highlight->activeSelf());
  EXPECT_EQ(editor.manager->_scale->value(), 1);
  editor.manager->SetSelectedControl(editor.throttle);
  // The throttle kept its 2: loading the bar's value into the slider must not write it to the
  // control selected before.
  EXPECT_EQ(editor.manager->_scale->value(), 2);

  // The throttle is still selected, so the reset has to update the sliders as well as the control
  // and its stored layout.
  editor.manager->ResetControls();
  EXPECT_EQ(element->Position(), (Vector2{300, -100}));
  EXPECT_EQ(element->Target()->transform()->localScale().x, 1);
  EXPECT_FLOAT_EQ(element->_canvasGroup->alpha(), 0.8f);
  EXPECT_EQ(editor.manager->_scale->value(), 1);
  EXPECT_FLOAT_EQ(editor.manager->_alpha->value(), 0.8f);
  EXPECT_EQ(PlayerPrefs::GetFloat("Control_Throttle_Scale", 0), 1);

  editor.manager->Close();
  EXPECT_EQ(editor.manager->SelectedControl(), nullptr);
  EXPECT_FALSE(editor.manager->gameObject()->activeSelf());
  // Showing the editor again starts without a selection, so the sliders stay hidden even though
  // they were visible before closing.
  editor.manager->gameObject()->SetActive(true);
  EXPECT_FALSE(editor.manager->_interface->activeSelf());
}

TEST_F(ControlsEditorTest, OnlyTheChosenSchemesControlsAreShown) {
  struct Scheme {
    int controls, transmission;
    bool wheel, buttons, gearbox;
  };
  // Controls 0 shows the steering buttons, 1 the wheel and 2 neither. The gearbox goes with
  // transmission 1, whichever steering is chosen.
  const Scheme schemes[] = {{0, 0, false, true, false}, {1, 1, true, false, true}, {2, 1, false, false, true}};
  Editor editor = BuildEditor(1);
  for (const auto& s : schemes) {
    PlayerPrefs::SetInt("Controls", s.controls);
    PlayerPrefs::SetInt("SelTrans", s.transmission);
    // One editor serves all rows, so each call has to read the preferences afresh and also hide
    // what the row before had shown.
    editor.manager->ApplyControlScheme();
    EXPECT_EQ(editor.manager->_steeringWheel->activeSelf(), s.wheel) << s.controls;
    EXPECT_EQ(editor.manager->_steeringButtons[0]->activeSelf(), s.buttons) << s.controls;
    EXPECT_EQ(editor.manager->_gearbox->activeSelf(), s.gearbox) << s.controls;
  }
}

}  // namespace
