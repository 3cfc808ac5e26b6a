/*
 * Checks how body and wheel paint reach the materials of a spawned test car. Apply or a JSON
 * record updates the held colours and type, and the tuner then writes them to material copies that
 * parts share. Several tests alter such a copy or read it through another part to see whether a
 * repaint took place.
 */
#include <gtest/gtest.h>

#include "TuningCar.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"
#include "tuning/DiskPaintTuner.h"
#include "tuning/PaintDetail.h"
#include "tuning/PaintTuner.h"

namespace {

using engine::Color;
using test::TuningCar;

// Body types of the asset: 0 plain, 3 two-tone, 4 hue shift, 5 colour only. Wheel types: 1 two-tone,
// 2 hue shift.
constexpr int kChameleon = 3, kShift = 4, kColorOnly = 5;

class PaintTunerTest : public test::EngineTest {};

// Compares channels exactly, with no tolerance, so a colour that was recomputed on the way instead
// of passed through would show up.
bool BitEqual(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST_F(PaintTunerTest, SecondColourFollowsThePaintType) {
  TuningCar car = TuningCar::Spawn();
  car.paint->Apply(Color(1, 0, 0, 1), Color(0, 0, 1, 1), kShift);
  EXPECT_TRUE(BitEqual(car.ColorOf(*car.body, "_Color"), Color(1, 0, 0, 1)));
  // The shift adds 0.2 to the hue. Red has hue 0, and hue 0.2 at full saturation and value is
  // (0.8, 1, 0), where 0.8 is 204 / 255.
  Color shifted = car.ColorOf(*car.body, "_Color2");
  EXPECT_NEAR(shifted.r, 204 / 255.f, 1e-5);
  EXPECT_NEAR(shifted.g, 1, 1e-6);
  EXPECT_NEAR(shifted.b, 0, 1e-6);
  EXPECT_EQ(shifted.a, 1);

  car.paint->Apply(Color(1, 0, 0, 1), Color(0, 0, 1, 1), kChameleon);
  EXPECT_TRUE(BitEqual(car.ColorOf(*car.body, "_Color2"), Color(0, 0, 1, 1)));
  car.paint->Apply(Color(1, 0, 0, 1), Color(0, 0, 1, 1), 0);
  EXPECT_TRUE(BitEqual(car.ColorOf(*car.body, "_Color2"), Color(1, 0, 0, 1)));
}

TEST_F(PaintTunerTest, HueShiftWrapsPastAFullTurn) {
  TuningCar car = TuningCar::Spawn();
  Color hue09 = Color::HSVToRGB(0.9f, 1, 1);
  car.paint->Apply(hue09, kShift);
  float h, s, v;
  Color::RGBToHSV(car.ColorOf(*car.body, "_Color2"), h, s, v);
  // 0.9 + 0.2 = 1.1 must wrap to 0.1.
  EXPECT_NEAR(h, 0.1f, 1e-2);  // the held colour is cut to whole channels first
}

TEST_F(PaintTunerTest, ColourOnlyTypeKeepsTheFinishThePreviousTypeLeft) {
  TuningCar car = TuningCar::Spawn();
  car.paint->Apply(Color(0, 1, 0, 1), 1);
  float metallic = car.FloatOf(*car.body, "_Metallic");
  Color second = car.ColorOf(*car.body, "_Color2");
  // This type writes the main colour alone, so metallic and second colour must still be those that
  // type 1 set.
  car.paint->Apply(Color(0, 0, 1, 1), kColorOnly);
  EXPECT_TRUE(BitEqual(car.ColorOf(*car.body, "_Color"), Color(0, 0, 1, 1)));
  EXPECT_EQ(car.FloatOf(*car.body, "_Metallic"), metallic);
  EXPECT_TRUE(BitEqual(car.ColorOf(*car.body, "_Color2"), second));
}

TEST_F(PaintTunerTest, TypeIndexIsClampedIntoTheTable) {
  TuningCar car = TuningCar::Spawn();
  // -3 is painted as type 0, whose metallic is 0.1.
  car.paint->Apply(Color(1, 0, 0, 1), -3);
  EXPECT_EQ(car.FloatOf(*car.body, "_Metallic"), 0.1f);
  car.paint->Apply(Color(1, 0, 0, 1), Color(0, 0, 1, 1), 99);
  // the last type paints only the main colour: the finish stays type 0's
  EXPECT_EQ(car.FloatOf(*car.body, "_Metallic"), 0.1f);
  // Clamping applies to the table lookup; the holder keeps the index as given.
  EXPECT_EQ(car.paint->holder().t, 99);
}

TEST_F(PaintTunerTest, PartsSharingAMaterialShareOneCopyAndTheSourceStaysUntouched) {
  TuningCar car = TuningCar::Spawn();
  // Slot 1 of body and hood came from one source material, so both must point to the same copy.
  // Slot 0 is not paint and keeps its material.
  EXPECT_EQ(car.body->sharedMaterials[1], car.hood->sharedMaterials[1]);
  EXPECT_EQ(car.body->sharedMaterials[1]->name, "Car Paint (Instance)");
  EXPECT_EQ(car.body->sharedMaterials[0]->name, "Dummy");
  EXPECT_EQ(car.paint->copies().CopyCount(), 1u);
  car.paint->Apply(Color(0.5f, 0.5f, 0.5f, 1), 1);
  EXPECT_EQ(car.paint->copies().CopyCount(), 1u);
}

TEST_F(PaintTunerTest, EqualJsonPaintsNothingAndOneChangedFieldPaintsEveryPart) {
  TuningCar car = TuningCar::Spawn();
  car.paint->Apply(Color(1, 0, 0, 1), 0);
  auto copy = car.body->sharedMaterials[1];
  // Blackening the copy behind the tuner's back makes a repaint visible: an equal record must
  // leave it black, while changing b from 0 to 1 repaints it.
  copy->SetColor(engine::render::Material::PropertyToID("_Color"), Color(0, 0, 0, 1));
  car.paint->SetFromJson(car.paint->GetJson());
  EXPECT_TRUE(BitEqual(car.ColorOf(*car.hood, "_Color"), Color(0, 0, 0, 1)));
  car.paint->SetFromJson(R"({"r":255,"g":0,"b":1,"r2":255,"g2":0,"b2":0,"t":0})");
  EXPECT_TRUE(BitEqual(car.ColorOf(*car.hood, "_Color"), Color(1, 0, 1 / 255.f, 1)));
  // Unreadable JSON leaves the held values as they were.
  car.paint->SetFromJson("{broken");
  EXPECT_EQ(car.paint->holder().b, 1);
}

TEST_F(PaintTunerTest, PartEnabledAfterAChangeShowsTheCurrentColour) {
  TuningCar car = TuningCar::Spawn();
  // The hood is inactive while the paint changes, so it has to show the new colour when it is
  // enabled again.
  car.hood->gameObject()->SetActive(false);
  car.paint->Apply(Color(0, 0, 1, 1), 0);
  car.hood->gameObject()->SetActive(true);
  EXPECT_TRUE(BitEqual(car.ColorOf(*car.hood, "_Color"), Color(0, 0, 1, 1)));
}

TEST_F(PaintTunerTest, FloatColoursAreCutToWholeChannels) {
  // Channels are cut, not rounded: 0.999 x 255 = 254.7 gives 254. Negative input and NaN give 0,
  // but there is no cap at 255, so a huge value ends at the largest int.
  EXPECT_EQ(PaintHolder::ToInt(0.999f), 254);
  EXPECT_EQ(PaintHolder::ToInt(1), 255);
  EXPECT_EQ(PaintHolder::ToInt(-0.001f), 0);
  EXPECT_EQ(PaintHolder::ToInt(std::nanf("")), 0);
  EXPECT_EQ(PaintHolder::ToInt(1e30f), std::numeric_limits<std::int32_t>::max());
  // Cutting could lose one step on the way back from float, and colours would then drift with
  // repeated saving; each of the 256 values must survive the trip.
  for (int channel = 0; channel <= 255; ++channel) EXPECT_EQ(PaintHolder::ToInt(PaintHolder::ToFloat(channel)), channel);
}

TEST_F(PaintTunerTest, WheelSlotsKeepTheirOwnColoursOnOneSourceMaterial) {
  TuningCar car = TuningCar::Spawn();
  car.disks->Apply(Color(1, 0, 0, 1), Color(0, 1, 0, 1), 3);  // a two-tone type beyond the wheel table
  int color = engine::render::Material::PropertyToID("_Color");
  int color2 = engine::render::Material::PropertyToID("_Color2");
  // Each rim slot needs its own copy, or the second wheel colour would overwrite the first.
  ASSERT_NE(car.rim->sharedMaterials[0], car.rim->sharedMaterials[1]);
  EXPECT_TRUE(BitEqual(car.rim->sharedMaterials[0]->GetColor(color), Color(1, 0, 0, 1)));
  EXPECT_TRUE(BitEqual(car.rim->sharedMaterials[1]->GetColor(color), Color(0, 1, 0, 1)));
  // wheel type 2 (the last) shifts the hue of each slot's own colour
  float h, s, v;
  Color::RGBToHSV(car.rim->sharedMaterials[1]->GetColor(color2), h, s, v);
  // Green has hue 1/3, so the second slot is expected at 1/3 + 0.2, about 0.533.
  EXPECT_NEAR(h, 1.0f / 3 + 0.2f, 1e-5);
}

TEST_F(PaintTunerTest, TwoToneWheelTypeShowsEachSlotsOwnColourAsItsSecond) {
  TuningCar car = TuningCar::Spawn();
  car.disks->Apply(Color(1, 0, 0, 1), Color(0, 1, 0, 1), 1);
  int color2 = engine::render::Material::PropertyToID("_Color2");
  // On wheels the second tone is the slot's own red, not the green passed as second colour, which
  // belongs to the other slot.
  EXPECT_TRUE(BitEqual(car.rim->sharedMaterials[0]->GetColor(color2), Color(1, 0, 0, 1)));
  EXPECT_EQ(car.disks->Name(), "DiskPaint");
}

}  // namespace
