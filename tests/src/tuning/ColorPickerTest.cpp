/*
 * Exercises a colour picker made of a hue ring, a saturation and value box, and three text fields.
 * Colours enter through the controller, a press on a selector or typed text, and have to show up
 * in the other controls too. The fixture records each raised colour, so tests can also check that
 * one action raises one change.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "tuning/ColorInput.h"
#include "tuning/ColorSelectorController.h"

namespace {

using engine::Color;
using engine::Vector2;

// A ring and a square of 200 x 200 units.
class ColorPickerTest : public test::EngineTest {
 protected:
  // The root stays inactive until the selectors, controller and fields refer to one another, so no
  // component starts half wired. The handler is added last, which keeps anything raised during
  // activation out of the record.
  void SetUp() override {
    EngineTest::SetUp();
    auto* root = engine::GameObject::Create("Picker");
    root->AddComponent<engine::Canvas>();
    root->SetActive(false);
    ring = Area("Ring", root)->AddComponent<ColorSelector::CircleSelector>();
    box = Area("Box", root)->AddComponent<ColorSelector::BoxSelector>();
    ring->_crosshair = engine::RectTransform::Ensure(Area("Ring Marker", ring->gameObject()));
    box->_crosshair = engine::RectTransform::Ensure(Area("Box Marker", box->gameObject()));
    ring->_boxImage = box->gameObject()->AddComponent<engine::Image>();
    ring->_circleMat = std::make_shared<engine::render::Material>("Ring");
    ring->_circleMat->SetFloat(engine::render::Material::PropertyToID("_Bias_Outer"), 0.8f);
    ring->_circleMat->SetFloat(engine::render::Material::PropertyToID("_Bias_Inner"), 0.1f);
    picker = root->AddComponent<ColorSelector::ColorSelectorController>();
    picker->_circleSelector = ring;
    picker->_boxSelector = box;
    picker->_image = root->AddComponent<engine::Image>();
    input = root->AddComponent<ColorSelector::ColorInput>();
    input->_controller = picker;
    input->_rInput = Area("R", root)->AddComponent<engine::InputField>();
    input->_gInput = Area("G", root)->AddComponent<engine::InputField>();
    input->_bInput = Area("B", root)->AddComponent<engine::InputField>();
    root->SetActive(true);
    picker->OnColorChanged.AddHandler([this](Color c) { raised.push_back(c); });
  }
  // Makes a 200 x 200 child, so offsets from its centre run from -100 to 100 on both axes.
  engine::GameObject* Area(const char* name, engine::GameObject* parent) {
    auto* area = engine::GameObject::Create(name);
    area->transform()->SetParent(parent->transform());
    auto* rect = engine::RectTransform::Ensure(area);
    rect->SetSizeDelta({200, 200});
    return area;
  }
  /// Presses at an offset from the selector's centre.
  void Press(ColorSelector::Selector* selector, Vector2 offset) {
    // Pointer events carry absolute positions, so the selector's centre is added to the offset.
    engine::Vector3 centre = engine::RectTransform::Ensure(selector->gameObject())->position();
    engine::PointerEventData e;
    e.position = Vector2(centre.x, centre.y) + offset;
    selector->OnPointerDown(e);
  }
  std::string Fields() const {
    return input->_rInput->text() + "," + input->_gInput->text() + "," + input->_bInput->text();
  }

  ColorSelector::CircleSelector* ring = nullptr;
  ColorSelector::BoxSelector* box = nullptr;
  ColorSelector::ColorSelectorController* picker = nullptr;
  ColorSelector::ColorInput* input = nullptr;
  std::vector<Color> raised;
};

// Pure red has hue 0, at the top of the ring, and full saturation and value, at the box's upper
// right corner. Both selectors move, yet listeners must hear of one change, not two.
TEST_F(ColorPickerTest, SettingRedPutsBothMarkersOnItAndRaisesOnce) {
  picker->Set(Color(1, 0, 0, 1));
  EXPECT_EQ(ring->h(), 0);
  EXPECT_FLOAT_EQ(ring->crosshairPos().x, 0.5f);
  EXPECT_FLOAT_EQ(ring->crosshairPos().y, 1);
  // straight up from the ring's centre: (0, r x 100 - 100) with r = 0.9
  EXPECT_NEAR(ring->_crosshair->anchoredPosition().x, 0, 1e-4);
  EXPECT_NEAR(ring->_crosshair->anchoredPosition().y, 90 - 100, 1e-4);
  EXPECT_EQ(box->s(), 1);
  EXPECT_EQ(box->v(), 1);
  EXPECT_EQ(box->_crosshair->anchoredPosition(), Vector2(100, 100));
  EXPECT_EQ(ring->_boxImage->material->GetColor(engine::render::Material::PropertyToID("_Color")), Color(1, 0, 0, 1));
  EXPECT_EQ(Fields(), "255,0,0");
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0], Color(1, 0, 0, 1));
}

TEST_F(ColorPickerTest, FieldsShowRoundedChannelsAndTypedValuesAreClamped) {
  picker->Set(Color(0, 0, 0, 1));
  // Saturation and value map to the box as value x 200 - 100, so black, with both at 0, lands on
  // the lower left corner.
  EXPECT_EQ(box->_crosshair->anchoredPosition(), Vector2(-100, -100));
  EXPECT_EQ(Fields(), "0,0,0");
  picker->Set(Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Fields(), "128,128,128");  // 127.5 to the even neighbour
  // Setting text without notifying lets the three fields change together; OnChange then reads them
  // in one go. 300 is clamped to 255, -4 to 0, and text that is no number reads as 0.
  input->_rInput->SetTextWithoutNotify("300");
  input->_gInput->SetTextWithoutNotify("pink");
  input->_bInput->SetTextWithoutNotify("-4");
  input->OnChange();
  EXPECT_EQ(picker->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(Fields(), "255,0,0");
}

TEST_F(ColorPickerTest, FieldsRoundTheSinglePrecisionProductAndReadAnyNumber) {
  // 0.9f x 255 and 0.3f x 255 land on 229.5 and 76.5 in single precision; halves go to even.
  picker->Set(Color(0.9f, 0.3f, 0.1f, 1));
  // 0.1f x 255 is a half as well, 25.5, and goes up to the even 26, while 76.5 goes down to 76.
  EXPECT_EQ(Fields(), "230,76,26");

  // Fractions, exponents, a plus sign and outer spaces are accepted, and 127.5 gives 0.5 without
  // rounding first. A number too large for a float is clamped to 1, but "inf", "nan" and text with
  // trailing letters count as 0.
  const struct {
    const char* typed;
    float channel;
  } cases[] = {
      {"127.5", 127.5f / 255}, {"1e2", 100.0f / 255}, {" 64 ", 64.0f / 255}, {"+12.25", 12.25f / 255},
      {".5", 0.5f / 255},      {"1e999", 1},          {"12abc", 0},         {"inf", 0},
      {"nan", 0},              {"", 0},               {"-", 0},
  };
  for (const auto& c : cases) {
    input->_rInput->SetTextWithoutNotify(c.typed);
    input->_gInput->SetTextWithoutNotify("0");
    input->_bInput->SetTextWithoutNotify("0");
    input->OnChange();
    EXPECT_NEAR(picker->color().r, c.channel, 1e-6f) << '"' << c.typed << '"';
  }
}

TEST_F(ColorPickerTest, RingPointsTurnIntoHuesClockwiseFromTheTop) {
  // Full saturation and value make the picked colour the pure hue, which the comparison below
  // depends on.
  box->Set(1, 1);
  struct Case {
    Vector2 at;
    float hue;
  } cases[] = {{{100, 0}, 0.25f}, {{0, -100}, 0.5f}, {{-100, 0}, 0.75f}, {{0, 100}, 0}};
  // Hue is the clockwise angle from the top divided by a full turn: a press to the right is 90
  // degrees, so 0.25.
  for (const Case& c : cases) {
    Press(ring, c.at);
    EXPECT_NEAR(ring->h(), c.hue, 1e-6) << c.at.x << "," << c.at.y;
    EXPECT_EQ(picker->color(), Color::HSVToRGB(c.hue, 1, 1));
  }
}

TEST_F(ColorPickerTest, DraggingPastTheBoxEdgeKeepsTheMarkerOnTheEdge) {
  // Horizontally (400 + 100) / 200 = 2.5 is clamped to 1, while vertically (-50 + 100) / 200 =
  // 0.25 is kept. The marker follows the clamped values, not the pointer.
  Press(box, {400, -50});
  EXPECT_EQ(box->s(), 1);
  EXPECT_FLOAT_EQ(box->v(), 0.25f);
  EXPECT_EQ(box->_crosshair->anchoredPosition(), Vector2(100, -50));
  EXPECT_EQ(raised.size(), 1u);
}

}  // namespace
