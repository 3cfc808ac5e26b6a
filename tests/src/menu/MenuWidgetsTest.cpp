/*
 * Checks the small menu components one at a time on objects built by hand, without loading a
 * scene. Slider labels are wired while inactive and then enabled, after which the tests change the
 * slider and read the text back. The tip and online-state tests use Restart to imitate a new
 * session, and with it they separate what is stored from what lives only in memory. The culling
 * test lays out rectangles on a screen of known size and compares corner counts with what is
 * drawn.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Culture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/net/NetworkClient.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menu/DestroyOnlineState.h"
#include "menu/FirstTimeTip.h"
#include "menu/SliderText.h"
#include "menu/UIRectCulling.h"
#include "menu/Vexa_UISliderTextReader.h"
#include "menu/Vexa_UISliderTextReaderText.h"
#include "support/EngineTest.h"
#include "support/PopupTestSupport.h"
#include "ui/Popup.h"

using engine::GameObject;
using PopupSystem::Popup;

namespace {

class MenuWidgetsTest : public test::EngineTest {
 protected:
  engine::Slider* MakeSlider(float max) {
    auto* slider = GameObject::Create("Slider")->AddComponent<engine::Slider>();
    slider->SetMaxValue(max);
    return slider;
  }

  // Parents the object before ensuring its RectTransform, so callers get a UI child ready to be
  // laid out.
  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform());
    engine::RectTransform::Ensure(go);
    return go;
  }

  // The label component on an inactive object, so its fields are set before it is enabled.
  template <class T>
  T* Label(engine::Slider* slider, engine::Text*& text) {
    // Returns with the object still inactive: the caller fills in the remaining fields and then
    // activates it. T must have a slider field, and the text sits on the same object as the label.
    GameObject* go = GameObject::Create("Label");
    go->SetActive(false);
    text = go->AddComponent<engine::Text>();
    auto* label = go->AddComponent<T>();
    label->slider = slider;
    return label;
  }
};

TEST_F(MenuWidgetsTest, NumberTextScalesAndRoundsHalfToEven) {
  struct Case {
    float value, multiplier;
    int decimals;
    const char* text;
  } cases[] = {
      {0.35f, 100, 0, "35"},    // 0.35f x 100 rounds to exactly 35 in single precision
      {0.25f, 1, 1, "0.2"},     // a true half goes to the even digit
      {0.75f, 1, 1, "0.8"},
      {2.5f, 1, 0, "2"},
      {0.35f, 1, 1, "0.3"},     // 0.35f lies just below the half
      {1.0f / 3, 1, 2, "0.33"},
      {-1.25f, 1, 1, "-1.2"},
      {7, 1, 3, "7"},           // a plain number: no padding zeros
      {0.123f, 1, -2, "0"},     // decimals clamp to 0..15
  };
  for (const Case& c : cases)
    EXPECT_EQ(Vexa_UISliderTextReader::NumberText(c.value, c.multiplier, c.decimals), c.text)
        << c.value << " x " << c.multiplier << " to " << c.decimals;

  // The current culture is shared state, so it is changed only after the table, whose expected
  // texts use a point.
  engine::Culture::SetCurrent(*engine::Culture::Find("ru"));
  EXPECT_EQ(Vexa_UISliderTextReader::NumberText(1.5f, 1, 1), "1,5") << "the culture's decimal separator";
}

TEST_F(MenuWidgetsTest, NumberLabelFollowsItsSliderWhileEnabled) {
  engine::Slider* slider = MakeSlider(1);
  slider->SetValue(0.35f);
  engine::Text* text = nullptr;
  auto* reader = Label<Vexa_UISliderTextReader>(slider, text);
  reader->tmpText = text;
  reader->multiplier = 100;
  reader->numbersAfter = 0;
  reader->useTextOnZero = true;
  reader->zeroText = engine::LocalizedPhrase("Texts", "Off");
  reader->gameObject()->SetActive(true);
  EXPECT_EQ(text->text(), "35") << "shown at once when enabled";

  // The zero text depends on how small the value is, not on the rounded result: 0.0011 x 100 is
  // 0.11, which rounds to the digit 0 and still shows as a number.
  slider->SetValue(0.0005f);
  EXPECT_EQ(text->text(), "Off") << "almost zero shows the zero text";
  slider->SetValue(0.0011f);
  EXPECT_EQ(text->text(), "0");

  // The change to 0.5 is missed while the label is disabled. Enabling it again reads the slider
  // afresh, giving 0.5 x 100 = 50.
  reader->SetEnabled(false);
  slider->SetValue(0.5f);
  EXPECT_EQ(text->text(), "0") << "a disabled label no longer listens";
  reader->SetEnabled(true);
  EXPECT_EQ(text->text(), "50");
}

TEST_F(MenuWidgetsTest, StepLabelShowsThePhraseOfTheWholeValue) {
  engine::Slider* slider = MakeSlider(5);
  slider->SetValue(2.7f);
  engine::Text* text = nullptr;
  auto* steps = Label<Vexa_UISliderTextReaderText>(slider, text);
  steps->tmpText = text;
  // The order matters, as the truncated slider value is the index: 0 is Low, 1 is Medium, 2 is
  // High.
  for (const char* key : {"Low", "Medium", "High"}) steps->values.emplace_back("Texts", key);
  steps->gameObject()->SetActive(true);
  EXPECT_EQ(text->text(), "High") << "2.7 truncates to the third phrase";

  slider->SetValue(0.99f);
  EXPECT_EQ(text->text(), "Low");
  // Index 4 lies past the three phrases, though the slider's maximum of 5 allows it.
  slider->SetValue(4);
  EXPECT_EQ(text->text(), "Low") << "a value without a phrase leaves the label as it was";
}

TEST_F(MenuWidgetsTest, PrefixLabelFormatsAndCatchesSilentChanges) {
  engine::Slider* slider = MakeSlider(300);
  slider->SetValue(120.4f);
  engine::Text* text = nullptr;
  // No text is assigned here, unlike for the other two labels; this component finds the one on its
  // own object.
  auto* label = Label<SliderText>(slider, text);
  label->prefix = "Speed ";
  label->postfix = " km/h";
  label->format = "F0";
  label->gameObject()->SetActive(true);
  EXPECT_EQ(text->text(), "Speed 120 km/h") << "the label of its own object, filled when enabled";

  // 99.5 to no decimals gives 100, which the label picks up through the slider's notification
  // without a frame passing.
  slider->SetValue(99.5f);
  EXPECT_EQ(text->text(), "Speed 100 km/h");

  // No listener is called for this, so the text stays stale until the component compares values
  // during the next frame.
  slider->SetValueWithoutNotify(250);
  EXPECT_EQ(text->text(), "Speed 100 km/h");
  harness.Step();
  EXPECT_EQ(text->text(), "Speed 250 km/h") << "a change without notification shows on the next frame";

  // D formats accept integers only, while the slider's value is a float. The failure is logged and
  // the text stays as it was instead of going blank or throwing out of the setter.
  label->format = "D2";  // whole numbers only
  slider->SetValue(10);
  EXPECT_EQ(text->text(), "Speed 250 km/h") << "a broken format keeps the last text";
  EXPECT_TRUE(log().Contains("Bad number format"));
}

// The mark that a tip was seen is stored once for all tips, not per phrase, so showing the first
// one also silences the second.
TEST_F(MenuWidgetsTest, OnlyTheFirstTipEverShowsThroughTheSharedKey) {
  test::MakePopup();
  auto tip = [](const char* key) {
    auto* t = GameObject::Create(key)->AddComponent<FirstTimeTip>();
    t->tip = engine::LocalizedPhrase("Texts", key);
    return t;
  };
  FirstTimeTip* first = tip("Drag to turn the car");
  FirstTimeTip* second = tip("Tap a map to choose it");

  first->ShowTipFirstTime();
  const PopupSystem::PopupData* shown = Popup::Instance()->currentPopup();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->title, "");
  EXPECT_EQ(shown->description, "Drag to turn the car");
  ASSERT_EQ(shown->buttons.size(), 1u);
  EXPECT_EQ(shown->buttons[0].title, "OK");
  // A null callback is valid: whoever answers the popup closes it and has nothing further to run.
  EXPECT_EQ(shown->buttons[0].onClick, nullptr) << "OK only closes";
  Popup::Instance()->Close();

  second->ShowTipFirstTime();
  first->ShowTipFirstTime();
  EXPECT_EQ(Popup::Instance()->currentPopup(), nullptr);

  // The preferences are written out before the restart, so the mark is there in the next session.
  // The popup and the tip are made anew afterwards instead of reusing pointers from before it.
  engine::PlayerPrefs::Save();
  Restart();
  test::MakePopup();
  tip("Tap a map to choose it")->ShowTipFirstTime();
  EXPECT_EQ(Popup::Instance()->currentPopup(), nullptr) << "once per installation";
  // ShowTip skips the stored mark, which is still set at this point.
  tip("Tap a map to choose it")->ShowTip();
  EXPECT_NE(Popup::Instance()->currentPopup(), nullptr) << "ShowTip always shows";
}

TEST_F(MenuWidgetsTest, OnlineStateObjectGoesOnlyInItsState) {
  using State = DestroyOnlineState::OnlineState;
  using Mode = DestroyOnlineState::ActionMode;
  // The action applies when the wanted state matches the connection. Disconnected with Offline and
  // Disable keeps the object but makes it inactive; connected with Offline and Destroy does not
  // match, so the object stays and is active.
  struct Case {
    bool connected;
    State state;
    Mode mode;
    bool kept, active;
  } cases[] = {
      {false, State::Offline, Mode::Disable, true, false}, {false, State::Offline, Mode::Destroy, false, false},
      {false, State::Online, Mode::Destroy, true, true},   {true, State::Online, Mode::Disable, true, false},
      {true, State::Online, Mode::Destroy, false, false},  {true, State::Offline, Mode::Destroy, true, true},
  };
  for (const Case& c : cases) {
    // Starts each case from a fresh session, so a connection made for one row does not leak into
    // the next.
    Restart();
    if (c.connected) {
      ASSERT_TRUE(engine::net::NetworkClient::ConnectUsingSettings());
      ASSERT_TRUE(harness.StepUntil([] { return engine::net::NetworkClient::IsConnected(); }));
    }
    GameObject* go = GameObject::Create("Online Only");
    // Inactive while state and mode are set, because the component acts on them once the object
    // becomes active.
    go->SetActive(false);
    auto* widget = go->AddComponent<DestroyOnlineState>();
    widget->state = c.state;
    widget->mode = c.mode;
    // Tells afterwards whether the object still exists. The raw pointer may be used only when it
    // does, which is why the checks below depend on kept.
    engine::Ref<GameObject> ref(go);
    go->SetActive(true);
    harness.Step();
    ASSERT_EQ(static_cast<bool>(ref), c.kept) << c.connected << static_cast<int>(c.state) << static_cast<int>(c.mode);
    if (c.kept) {
      EXPECT_EQ(go->activeSelf(), c.active);
    }

    // Decided once: a later change of the connection changes nothing.
    if (c.kept && c.active) {
      // For the connected row that waits for Offline, disconnecting makes the state match after
      // the fact, and the object must still survive. The disconnected row merely lets frames pass.
      if (c.connected) engine::net::NetworkClient::Disconnect();
      harness.StepFrames(5);
      EXPECT_TRUE(go->activeSelf());
    }
  }
}

// Rectangles are centred on their position. The one at (-40, -40) spans -90 to 10, so just its
// corner (10, 10) is on screen. The one at x = 850 starts at 800, which already counts as outside
// a width of 800. The last two rows overlap the screen without a corner in it (the strip runs from
// -600 to 1400) and are not drawn: the rule is about corners, not overlap.
TEST_F(MenuWidgetsTest, CullingDrawsARectangleOnlyWhileOneOfItsCornersIsOnScreen) {
  engine::Screen::SetResolution(800, 600);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  struct Case {
    const char* name;
    engine::Vector2 position, size;
    int corners;
    bool drawn;
  } cases[] = {
      {"inside", {400, 300}, {100, 100}, 4, true},
      {"one corner on screen", {-40, -40}, {100, 100}, 1, true},
      {"left of the screen", {-200, 300}, {100, 100}, 0, false},
      {"above the screen", {400, 700}, {100, 100}, 0, false},
      {"right edge is off screen", {850, 300}, {100, 100}, 0, false},
      {"enclosing the whole screen", {400, 300}, {1000, 800}, 0, false},
      {"strip across the screen", {400, 300}, {2000, 50}, 0, false},
  };
  for (const Case& c : cases) {
    GameObject* go = Child(canvas, c.name);
    auto* rect = go->GetComponent<engine::RectTransform>();
    // With both anchors at the canvas's lower left corner, the anchored position reads as pixels
    // from that corner, so the table can use screen coordinates.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetAnchoredPosition(c.position);
    rect->SetSizeDelta(c.size);
    auto* image = go->AddComponent<engine::Image>();
    go->AddComponent<UIRectCulling>();
    // The culling takes effect on the image during the frame, so the image is checked after a
    // step.
    harness.Step();
    EXPECT_EQ(UIRectCulling::CountCornersVisibleFrom(*rect, nullptr), c.corners) << c.name;
    EXPECT_EQ(image->enabled(), c.drawn) << c.name;
  }

  // An inactive object counts as not visible, whatever its rectangle.
  GameObject* hidden = Child(canvas, "hidden");
  hidden->SetActive(false);
  EXPECT_FALSE(UIRectCulling::IsVisibleFrom(*hidden->GetComponent<engine::RectTransform>(), nullptr));
}

}  // namespace
