/*
 * Checks the looks as settings objects, without rendering anything. Factories give each check a
 * fresh look, and parameters are reached by name through their common base type, with Read and
 * Store choosing the concrete type at run time. The table in Looks drives the tests that apply to
 * every look, while narrower rules carry their own tables of cases. A rule that runs through the
 * tests is that a value written directly may lie outside its bounds and is only limited when read
 * through Value(), whereas the setters and blends limit what they store.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/VolumeComponentTypes.h"
#include "filters/CelFilter.h"
#include "filters/ClarityFilter.h"
#include "filters/DepthDispersionFilter.h"
#include "filters/DepthGradeFilter.h"
#include "filters/DepthHalftoneFilter.h"
#include "filters/DepthSliceFilter.h"
#include "filters/DroneFilterTypes.h"
#include "filters/GlowBoostFilter.h"
#include "filters/GrainFilter.h"
#include "filters/HalationFilter.h"
#include "filters/InkOutlineFilter.h"
#include "filters/LumaSplitFilter.h"
#include "filters/PaletteDitherFilter.h"
#include "filters/PosterFilter.h"

namespace {

using namespace engine::render;
using engine::Color;

using Factory = std::function<std::unique_ptr<DroneFilterComponent>()>;
// Hands out a function and not an object, because table rows are copied from initializer lists and
// a unique_ptr cannot be. It also means that no test sees changes another made to a look.
template <class T>
Factory Make() {
  return [] { return std::make_unique<T>(); };
}

// A parameter's value as a number, through its bounds where it has them.
float Read(VolumeParameterBase* p) {
  // The bounded types are tried first and read through Value(), which applies their limits: bands
  // stored as 9 reads as 8. The remaining types have no bounds, so their raw value is converted,
  // with true as 1 and an enum as its number.
  if (auto* c = dynamic_cast<ClampedFloatParameter*>(p)) return c->Value();
  if (auto* m = dynamic_cast<MinFloatParameter*>(p)) return m->Value();
  if (auto* i = dynamic_cast<ClampedIntParameter*>(p)) return static_cast<float>(i->Value());
  if (auto* b = dynamic_cast<VolumeParameter<bool>*>(p)) return b->value ? 1.0f : 0.0f;
  if (auto* e = dynamic_cast<VolumeParameter<DepthSliceOutside>*>(p)) return static_cast<float>(e->value);
  if (auto* e = dynamic_cast<VolumeParameter<DitherPalette>*>(p)) return static_cast<float>(e->value);
  ADD_FAILURE() << "not a number parameter";
  // No table expects this number, so the caller's comparison fails as well.
  return -999;
}

// Stores a value the way a profile does, straight into the parameter.
void Store(VolumeParameterBase* p, float v) {
  // Writes the field itself and so skips the limiting done by Set and Override. Casting to the
  // general float or int parameter also catches the bounded kinds derived from it. An int
  // parameter loses any fraction of v.
  if (auto* f = dynamic_cast<VolumeParameter<float>*>(p)) f->value = v;
  else if (auto* i = dynamic_cast<VolumeParameter<int>*>(p)) i->value = static_cast<int>(v);
  else ADD_FAILURE() << "not a float or int parameter";
}

// One row of expectations for a look. The type is the name used to find it in
// VolumeComponentTypes; the display name also ends its menu path.
struct Look {
  const char* type;
  const char* display;
  Factory make;
  // Every parameter in declaration order with its default; colours are checked apart.
  std::vector<std::pair<const char*, float>> numbers;
  // Held apart because a Color does not fit in a float. Together the two lists must name every
  // parameter of the look.
  std::vector<std::pair<const char*, Color>> colours;
};

// Built on the first call and shared by the tests that loop over it. A new look is covered by
// those loops only once it has a row here.
const std::vector<Look>& Looks() {
  static const std::vector<Look> looks = {
      {"CelFilter", "Cel", Make<CelFilter>(), {{"blend", 0}, {"bands", 3}, {"softness", 0.05f}}, {}},
      {"ClarityFilter", "Clarity", Make<ClarityFilter>(),
       {{"blend", 0}, {"amount", 0}, {"radius", 12}, {"midtoneMask", 0.7f}}, {}},
      {"DepthDispersionFilter", "Depth Dispersion", Make<DepthDispersionFilter>(),
       {{"blend", 0}, {"distance", 5}, {"clearWidth", 4}, {"falloff", 10}, {"amount", 6}, {"radial", 1}}, {}},
      {"DepthGradeFilter", "Depth Grade", Make<DepthGradeFilter>(),
       {{"blend", 0}, {"distance", 8}, {"range", 2}, {"nearSaturation", 0}, {"farSaturation", 0}, {"farLift", 0}},
       {{"nearTint", Color(1, 1, 1, 1)}, {"farTint", Color(1, 1, 1, 1)}}},
      {"DepthHalftoneFilter", "Depth Halftone", Make<DepthHalftoneFilter>(),
       {{"blend", 0}, {"distance", 10}, {"minDot", 3}, {"maxDot", 10}, {"angle", 45}, {"keepColor", 0}},
       {{"ink", Color(0, 0, 0, 1)}, {"paper", Color(1, 1, 1, 1)}}},
      {"DepthSliceFilter", "Depth Slice", Make<DepthSliceFilter>(),
       {{"blend", 0}, {"distance", 5}, {"feather", 0.3f}, {"outside", 0}}, {{"outsideColor", Color(0, 0, 0, 1)}}},
      {"GlowBoostFilter", "Glow Boost", Make<GlowBoostFilter>(),
       {{"blend", 0}, {"distance", 10}, {"threshold", 0.8f}, {"gain", 1.5f}}, {}},
      {"GrainFilter", "Grain", Make<GrainFilter>(),
       {{"blend", 0}, {"size", 2.5f}, {"response", 0.8f}, {"colored", 0}, {"animated", 1}, {"rate", 24}}, {}},
      {"HalationFilter", "Halation", Make<HalationFilter>(), {{"blend", 0}, {"threshold", 1.2f}, {"radius", 48}},
       {{"tint", Color(1, 0.35f, 0.15f, 1)}}},
      {"InkOutlineFilter", "Ink Outline", Make<InkOutlineFilter>(),
       {{"blend", 0}, {"thickness", 1.5f}, {"depthSensitivity", 1}, {"creaseSensitivity", 1}, {"paperBlend", 0}},
       {{"inkColor", Color(0, 0, 0, 1)}, {"paperColor", Color(1, 1, 1, 1)}}},
      {"LumaSplitFilter", "Luma Split", Make<LumaSplitFilter>(),
       {{"blend", 0}, {"amount", 4}, {"threshold", 0.6f}, {"angle", 0}, {"radial", 0}}, {}},
      {"PaletteDitherFilter", "Palette Dither", Make<PaletteDitherFilter>(),
       {{"blend", 0}, {"palette", 0}, {"pixelSize", 3}, {"dither", 1}}, {}},
      {"PosterFilter", "Poster", Make<PosterFilter>(), {{"blend", 0}, {"steps", 5}},
       {{"shadowColor", Color(0.1f, 0.05f, 0.2f, 1)}, {"midColor", Color(0.9f, 0.3f, 0.3f, 1)},
        {"highlightColor", Color(1, 0.95f, 0.7f, 1)}}},
  };
  return looks;
}

TEST(FilterSettingsTest, EveryLookStartsFromItsDefaultsWithNothingOverridden) {
  for (const Look& look : Looks()) {
    SCOPED_TRACE(look.type);
    auto c = look.make();
    EXPECT_EQ(c->displayName(), look.display);
    EXPECT_EQ(c->menuPath(), std::string("Drone Filters/") + look.display);
    // Names and parameters are two separate lists, so a parameter added to just one of them is
    // caught here.
    EXPECT_EQ(c->parameterNames().size(), c->parameters().size());
    // Makes the table complete: Depth Grade needs its 6 numbers and 2 colours to reach 8. A
    // parameter added to a look without an entry in its row fails here.
    EXPECT_EQ(c->parameterNames().size(), look.numbers.size() + look.colours.size());
    // Compares addresses, so the list has to point at the look's own member and not at an equal
    // value elsewhere.
    EXPECT_EQ(c->parameters().front(), &c->blend) << "blend comes first";
    for (const auto& [name, value] : look.numbers) {
      VolumeParameterBase* p = c->FindParameter(name);
      ASSERT_NE(p, nullptr) << name;
      EXPECT_FLOAT_EQ(Read(p), value) << name;
    }
    for (const auto& [name, value] : look.colours) {
      auto* p = dynamic_cast<ColorParameter*>(c->FindParameter(name));
      // Null means either an unknown name or a parameter that is not a colour. The test has to
      // stop, since the next lines dereference the pointer.
      ASSERT_NE(p, nullptr) << name;
      EXPECT_TRUE(p->value.Equals(value)) << name;
      EXPECT_FALSE(p->hdr) << name;
      EXPECT_FALSE(p->showAlpha) << name;
    }
    for (VolumeParameterBase* p : c->parameters()) EXPECT_FALSE(p->overrideState);
    EXPECT_FALSE(c->IsActive()) << "blend 0 draws nothing";
  }
}

// Each case writes a raw value as a loaded profile would and expects the limited one on reading.
TEST(FilterSettingsTest, StoredValuesReadBackInsideTheirRanges) {
  struct Case {
    Factory make;
    const char* param;
    float stored, reads;
  };
  // The rows mostly step just past an end of a range, so bands giving 2 for 1 and 8 for 9 fixes
  // its range at 2 to 8. A gain of 1000 and a halation threshold of 50 come back unchanged,
  // showing that no upper limit applies up to there.
  const Case cases[] = {
      {Make<CelFilter>(), "bands", 1, 2},          {Make<CelFilter>(), "bands", 9, 8},
      {Make<CelFilter>(), "softness", 0.7f, 0.5f}, {Make<ClarityFilter>(), "amount", -3, -1},
      {Make<ClarityFilter>(), "radius", 1, 2},     {Make<ClarityFilter>(), "radius", 100, 64},
      {Make<DepthDispersionFilter>(), "distance", 0.05f, 0.1f},
      {Make<DepthDispersionFilter>(), "clearWidth", -1, 0},
      {Make<DepthDispersionFilter>(), "falloff", 0, 0.1f},
      {Make<DepthDispersionFilter>(), "amount", 30, 24},
      {Make<DepthGradeFilter>(), "distance", -4, 0.1f},
      {Make<DepthGradeFilter>(), "range", 1, 1.1f},  {Make<DepthGradeFilter>(), "range", 9, 8},
      {Make<DepthGradeFilter>(), "nearSaturation", -2, -1},
      {Make<DepthGradeFilter>(), "farLift", 1.5f, 1},
      {Make<DepthHalftoneFilter>(), "minDot", 0, 1}, {Make<DepthHalftoneFilter>(), "maxDot", 65, 64},
      {Make<DepthHalftoneFilter>(), "angle", 200, 180},
      {Make<DepthSliceFilter>(), "distance", 0, 0.1f}, {Make<DepthSliceFilter>(), "feather", 2, 1},
      {Make<GlowBoostFilter>(), "threshold", -1, 0},   {Make<GlowBoostFilter>(), "gain", 1000, 1000},
      {Make<GrainFilter>(), "size", 0.5f, 1},          {Make<GrainFilter>(), "rate", 61, 60},
      {Make<HalationFilter>(), "radius", 2, 4},        {Make<HalationFilter>(), "radius", 200, 128},
      {Make<HalationFilter>(), "threshold", 50, 50},   {Make<InkOutlineFilter>(), "thickness", 5, 4},
      {Make<InkOutlineFilter>(), "depthSensitivity", -1, 0},
      {Make<LumaSplitFilter>(), "amount", 17, 16},     {Make<LumaSplitFilter>(), "angle", 361, 360},
      {Make<PaletteDitherFilter>(), "pixelSize", 0, 1}, {Make<PaletteDitherFilter>(), "pixelSize", 9, 8},
      {Make<PaletteDitherFilter>(), "dither", -0.5f, 0}, {Make<PosterFilter>(), "steps", 1, 2},
      {Make<PosterFilter>(), "steps", 17, 16},          {Make<PosterFilter>(), "blend", 1.5f, 1},
  };
  for (const Case& c : cases) {
    auto look = c.make();
    SCOPED_TRACE(look->displayName() + " " + c.param + " = " + std::to_string(c.stored));
    // Points into the look, which therefore has to stay alive until the value has been read.
    VolumeParameterBase* p = look->FindParameter(c.param);
    ASSERT_NE(p, nullptr);
    Store(p, c.stored);
    EXPECT_FLOAT_EQ(Read(p), c.reads);
  }
}

TEST(FilterSettingsTest, BoundsHoldThroughSettersAndVolumeBlends) {
  DepthGradeFilter grade;
  // Reads the field directly, without Value(), to show that Override has already limited what it
  // stores: 0.5 becomes 1.1. Set does the same for the distance below.
  grade.range.Override(0.5f);
  EXPECT_FLOAT_EQ(grade.range.value, 1.1f);
  EXPECT_TRUE(grade.range.overrideState);
  grade.distance.Set(0.01f);
  EXPECT_FLOAT_EQ(grade.distance.value, 0.1f);

  // The two ranges differ on purpose. The result obeys the range of the parameter being blended, 0
  // to 1, and not the wider one of the parameter it moves toward.
  ClampedFloatParameter low{1.0f, 0.0f, 1.0f}, beyond{5.0f, -10.0f, 10.0f};
  low.BlendToward(beyond, 0.5f);
  EXPECT_FLOAT_EQ(low.value, 1.0f) << "the blend lands at 3, clamped to 1";
  // Halfway from 2 to 9 is 5.5; cutting off the fraction would give 5.
  ClampedIntParameter steps{2, 2, 16}, to{9, 2, 16};
  steps.BlendToward(to, 0.5f);
  EXPECT_EQ(steps.value, 6) << "5.5 rounds to the even 6";
}

TEST(FilterSettingsTest, ALookIsActiveOnlyWithItsFlagAndSomeBlend) {
  for (const Look& look : Looks()) {
    SCOPED_TRACE(look.type);
    auto c = look.make();
    // Clarity also needs an amount other than zero, and its default is 0, so without this line the
    // shared rule would fail for it.
    if (auto* clarity = dynamic_cast<ClarityFilter*>(c.get())) clarity->amount.value = 0.5f;
    // Sets the value without overriding it: being active depends on the blend's value, not on its
    // override flag.
    c->blend.value = 0.01f;
    EXPECT_TRUE(c->IsActive());
    c->active = false;
    EXPECT_FALSE(c->IsActive());
    // Switched back on so that the last check can only fail or pass because of the blend.
    c->active = true;
    c->blend.value = 0;
    EXPECT_FALSE(c->IsActive());
  }
}

TEST(FilterSettingsTest, ClarityNeedsAnAmountThatIsNotZero) {
  struct Case {
    float amount;
    bool active;
  };
  // Zero is judged with a tiny tolerance. 1e-45f becomes the smallest positive float and still
  // counts as zero, while 1e-30f is already an amount. A plain comparison with 0 would make the
  // third case active. Negative amounts count like positive ones.
  const Case cases[] = {{0, false}, {-0.0f, false}, {1e-45f, false}, {-0.2f, true}, {0.2f, true}, {1e-30f, true}};
  for (const Case& c : cases) {
    ClarityFilter clarity;
    clarity.blend.value = 1;
    clarity.amount.value = c.amount;
    EXPECT_EQ(clarity.IsActive(), c.active) << c.amount;
  }
}

TEST(FilterSettingsTest, TheInkOutlinesEarlierCreaseNameLoadsIntoTheCreaseSetting) {
  InkOutlineFilter ink;
  // Both names must lead to the same member, so a profile saved under the earlier name still
  // reaches the current setting.
  EXPECT_EQ(ink.FindParameter("normalSensitivity"), &ink.creaseSensitivity);
  EXPECT_EQ(ink.FindParameter("creaseSensitivity"), &ink.creaseSensitivity);
  EXPECT_EQ(ink.FindParameter("nothing"), nullptr);
  CelFilter cel;
  EXPECT_EQ(cel.FindParameter("normalSensitivity"), nullptr) << "the alias is the ink outline's own";
}

TEST(FilterSettingsTest, TheDepthLooksHandTheirDistanceToTheIntensityRow) {
  struct Case {
    Factory make;
    bool hasDistance;
  };
  // Lists looks with and without the interface, so one that gains or loses it by accident is
  // noticed.
  const Case cases[] = {{Make<DepthDispersionFilter>(), true}, {Make<DepthGradeFilter>(), true},
                        {Make<DepthHalftoneFilter>(), true},   {Make<DepthSliceFilter>(), true},
                        {Make<GlowBoostFilter>(), true},       {Make<CelFilter>(), false},
                        {Make<ClarityFilter>(), false},        {Make<GrainFilter>(), false},
                        {Make<HalationFilter>(), false},       {Make<InkOutlineFilter>(), false},
                        {Make<LumaSplitFilter>(), false},      {Make<PaletteDitherFilter>(), false},
                        {Make<PosterFilter>(), false}};
  for (const Case& c : cases) {
    auto look = c.make();
    SCOPED_TRACE(look->displayName());
    // A cast sideways from the component to a separate interface, which yields null for a look
    // that does not implement it.
    auto* distance = dynamic_cast<IDroneFilterDistance*>(look.get());
    ASSERT_EQ(distance != nullptr, c.hasDistance);
    // The assertion above also passes when both sides are false, and then there is nothing to
    // dereference.
    if (!distance) continue;
    // The interface must return the look's own parameter and not a copy, or changes made through
    // it would not reach the look.
    EXPECT_EQ(&distance->Distance(), look->FindParameter("distance"));
    // Stored raw below the limit; each of these looks reads it back as 0.1.
    distance->Distance().value = 0.01f;
    EXPECT_FLOAT_EQ(distance->Distance().Value(), 0.1f);
  }
}

TEST(FilterSettingsTest, TheLooksAreKnownByTypeNameAndCopyWithTheirOverrides) {
  // Has to come before the lookups below, which find a look by its registered name.
  RegisterDroneFilterTypes();
  for (const Look& look : Looks()) {
    SCOPED_TRACE(look.type);
    const VolumeComponentTypes::Type* type = VolumeComponentTypes::Find(look.type);
    ASSERT_NE(type, nullptr);
    auto original = look.make();
    original->blend.Override(0.4f);
    // Looking up by name and by object must give the very same entry, so comparing pointers is
    // enough.
    EXPECT_EQ(VolumeComponentTypes::Of(*original), type);
    auto copy = type->clone(*original);
    auto* copied = dynamic_cast<DroneFilterComponent*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->displayName(), look.display);
    EXPECT_FLOAT_EQ(copied->blend.value, 0.4f);
    EXPECT_TRUE(copied->blend.overrideState);
    // A list of pointers copied along with the members would still point into the original, and
    // edits to the copy would then change the wrong look.
    EXPECT_EQ(copied->parameters().front(), &copied->blend) << "the copy lists its own parameters";
  }
}

}  // namespace
