/*
 * Checks the lookup that climbs from an object to its car and collects components across that car,
 * and the texts, colours and fix flags of check results. The lookup separates two kinds of
 * nothing: no result when the object belongs to no car, and an empty list when the car lacks the
 * component.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/vehicle/VehicleController.h"
#include "support/EngineTest.h"
#include "tuning/CarFindComponent.h"
#include "tuning/CheckResult.h"
#include "tuning/GlassTuner.h"

namespace {

class CarFindComponentTest : public test::EngineTest {};

TEST_F(CarFindComponentTest, FindsEnabledComponentsOfTheCarOnlyForObjectsInACar) {
  auto* loose = engine::GameObject::Create("Loose");
  loose->AddComponent<GlassTuner>();
  EXPECT_FALSE(CarFindComponent::FindCarComponents<GlassTuner>(*loose));

  auto* car = engine::GameObject::Create("Car");
  car->AddComponent<engine::vehicle::VehicleController>();
  auto* part = engine::GameObject::Create("Part");
  part->transform()->SetParent(car->transform());
  auto none = CarFindComponent::FindCarComponents<GlassTuner>(*part);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());

  // Of four tuners two are expected: one is disabled itself, another sits on an inactive object.
  // The car's own component comes before the part's, and the single lookup returns that first one.
  auto* first = car->AddComponent<GlassTuner>();
  auto* disabled = part->AddComponent<GlassTuner>();
  auto* second = part->AddComponent<GlassTuner>();
  disabled->SetEnabled(false);
  auto* hidden = engine::GameObject::Create("Hidden");
  hidden->transform()->SetParent(car->transform());
  hidden->AddComponent<GlassTuner>();
  hidden->SetActive(false);
  EXPECT_EQ(*CarFindComponent::FindCarComponents<GlassTuner>(*part), (std::vector<GlassTuner*>{first, second}));
  EXPECT_EQ(CarFindComponent::FindCarComponent<GlassTuner>(*part), first);
}

TEST_F(CarFindComponentTest, CheckResultsReadOkOnlyForAPass) {
  EXPECT_EQ(CheckResult(CheckStatus::Pass, "Wheels", "").Message, "OK");
  EXPECT_EQ(CheckResult(CheckStatus::Fail, "Wheels", "").Message, "");
  EXPECT_EQ(CheckResult(CheckStatus::Warning, "Wheels", "").Color(), engine::Color(1, 235 / 255.f, 4 / 255.f, 1));
  EXPECT_FALSE(CheckResult(CheckStatus::Pass, "Wheels", "").CanFix());
  // A result can be fixed once it carries a callback, even an empty one.
  EXPECT_TRUE(CheckResult(CheckStatus::Fail, "Wheels", "", nullptr, [] {}).CanFix());
}

}  // namespace
