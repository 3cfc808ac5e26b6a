/*
 * Blends settings from weighted volumes and checks the value that comes out. Each test creates
 * volumes whose profile holds a Glow component, then asks the stack for the current Glow, which is
 * empty when no volume contributes. Enabled volumes are shared state, so leftovers from one case
 * would blend into the next.
 */
#include "engine/render/VolumeStack.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::render::Volume;
using engine::render::VolumeStack;

// A minimal component with one number and one switch, whose defaults of 1 and false are what
// blending starts from. Both parameters are returned from parameters() by address, so they must
// stay members of the component.
class Glow : public engine::render::VolumeComponent {
 public:
  engine::render::VolumeParameter<float> strength{1.0f};
  engine::render::VolumeParameter<bool> on{false};
  std::string displayName() const override { return "Glow"; }
  std::vector<engine::render::VolumeParameterBase*> parameters() override { return {&strength, &on}; }
};

class VolumeStackTest : public test::EngineTest {
 protected:
  // Each parameter is assigned as a pair of value and override flag; a value without its flag is
  // expected to have no effect.
  Volume* AddVolume(float weight, float strength, bool overrideStrength, bool on = false, bool overrideOn = false) {
    auto* volume = GameObject::Create("Volume")->AddComponent<Volume>();
    volume->weight = weight;
    auto* glow = volume->profile->Add<Glow>();
    glow->strength = {strength, overrideStrength};
    glow->on = {on, overrideOn};
    return volume;
  }
};

TEST_F(VolumeStackTest, OverriddenParametersBlendByWeightInEnableOrder) {
  struct Case {
    const char* what;
    float weight1, strength1;
    bool override1;
    float weight2, strength2;
    float expected;
  };
  // Blending moves from the value so far towards the volume's by its weight. Half weight from the
  // default 1 to 5 gives 1 + 4 * 0.5 = 3; in the last row the first volume gives 5 and the second
  // 5 + 4 * 0.5 = 7.
  const Case cases[] = {
      {"full weight takes the value", 1, 5, true, 0, 0, 5},
      {"half weight goes half way from the default", 0.5f, 5, true, 0, 0, 3},
      {"a weight above 1 counts as 1", 3, 5, true, 0, 0, 5},
      {"not overridden leaves the default", 1, 5, false, 0, 0, 1},
      {"the later volume blends over the earlier", 1, 5, true, 0.5f, 9, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Volume* first = AddVolume(c.weight1, c.strength1, c.override1);
    // A second weight of 0 in the table means that no second volume is made at all.
    Volume* second = c.weight2 > 0 ? AddVolume(c.weight2, c.strength2, true) : nullptr;
    auto glow = VolumeStack::Current<Glow>();
    ASSERT_TRUE(glow.has_value());
    EXPECT_FLOAT_EQ(glow->strength.value, c.expected);
    for (Volume* v : {first, second})
      if (v) engine::Object::DestroyImmediate(v->gameObject());
    // Stops the run if a volume survived, since it would distort the following rows.
    ASSERT_TRUE(Volume::Enabled().empty());
  }
}

TEST_F(VolumeStackTest, SwitchesTakeAnyWeightAboveZero) {
  // A switch cannot be half on, so even a weight of 0.1 passes the overridden true through in
  // full.
  AddVolume(0.1f, 1, false, true, true);
  EXPECT_TRUE(VolumeStack::Current<Glow>()->on.value);
}

TEST_F(VolumeStackTest, NoValueWithoutAVolumeThatCounts) {
  EXPECT_FALSE(VolumeStack::Current<Glow>().has_value());
  AddVolume(0, 5, true);
  EXPECT_FALSE(VolumeStack::Current<Glow>().has_value()) << "weight 0";

  AddVolume(1, 5, true)->profile->TryGet<Glow>()->active = false;
  EXPECT_FALSE(VolumeStack::Current<Glow>().has_value()) << "muted component";

  Volume* volume = AddVolume(1, 5, true);
  volume->SetEnabled(false);
  EXPECT_FALSE(VolumeStack::Current<Glow>().has_value()) << "disabled volume";
  volume->SetEnabled(true);
  volume->gameObject()->SetActive(false);
  EXPECT_FALSE(VolumeStack::Current<Glow>().has_value()) << "inactive object";
  volume->gameObject()->SetActive(true);
  // The weightless and muted volumes from above still exist here, and the result of 5 comes from
  // this one alone.
  EXPECT_FLOAT_EQ(VolumeStack::Current<Glow>()->strength.value, 5);
}

}  // namespace
