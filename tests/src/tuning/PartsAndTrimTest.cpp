/*
 * Tests window tint, trim material and the exchangeable part on a spawned car. Glass and trim
 * change materials at once, whereas a part comes from a loader and may arrive a frame later.
 * Counts of active and pending handles show that replaced parts and overtaken loads are released.
 */
#include <gtest/gtest.h>

#include "TuningCar.h"
#include "engine/data/Addressables.h"
#include "support/EngineTest.h"
#include "tuning/ChromeTuner.h"
#include "tuning/GlassTuner.h"
#include "tuning/PartTuner.h"

namespace {

using test::TuningCar;

class PartsAndTrimTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    car = TuningCar::Spawn();
    harness.Step();  // the initial part arrives
  }
  TuningCar car;
};

TEST_F(PartsAndTrimTest, GlassTintsOutsideAndInsideWindowsFromOneCopyEach) {
  car.glass->SetFromJson(R"({"v":0.5})");
  EXPECT_EQ(car.ColorOf(*car.window, "_Color"), engine::Color(0, 0, 0, 0.5f));
  // Inside windows get 0.65 of the tint: 0.5 x 0.65 = 0.325.
  EXPECT_FLOAT_EQ(car.ColorOf(*car.insideWindow, "_Color").a, 0.325f);
  auto tinted = car.window->sharedMaterials[0];
  // Further tints must reuse the copy made first instead of adding one per call.
  for (float v : {0.1f, 0.2f, 0.3f}) car.glass->Apply(v);
  EXPECT_EQ(car.window->sharedMaterials[0], tinted);
  EXPECT_EQ(car.glass->outsideCopies().size(), 1u);
  EXPECT_EQ(car.glass->insideCopies().size(), 1u);

  car.glass->Apply(0.5f);
  // White marks the copy, so a repaint caused by an equal record would be noticed.
  tinted->SetColor(engine::render::Material::PropertyToID("_Color"), engine::Color(1, 1, 1, 1));
  car.glass->SetFromJson(R"({"v":0.5})");
  EXPECT_EQ(car.ColorOf(*car.window, "_Color"), engine::Color(1, 1, 1, 1));  // equal value: untouched
  car.glass->ResetAndApply();
  EXPECT_EQ(car.ColorOf(*car.window, "_Color").a, 0);
}

TEST_F(PartsAndTrimTest, ChromeSwitchesBetweenTheTwoSharedMaterials) {
  auto chrome = car.trim->sharedMaterials[0];
  car.chrome->SetFromJson(R"({"t":true})");
  EXPECT_EQ(car.trim->sharedMaterials[0]->name, "Black Plastic");
  EXPECT_EQ(car.chrome->GetJson(), R"({"t":true})");
  car.chrome->ResetAndApply();
  // Resetting must bring back the very same material object, not a lookalike.
  EXPECT_EQ(car.trim->sharedMaterials[0], chrome);
}

TEST_F(PartsAndTrimTest, PartChosenInTheShopIsMountedBeforeTheCallReturns) {
  // Passing false makes the call wait for the load. The record below removes the old part
  // immediately and mounts the new one a frame later.
  car.part->Apply(2, false);
  EXPECT_EQ(car.MountedParts(), std::vector<std::string>{"Test Spoiler 2(Clone)"});
  car.part->SetFromJson(R"({"i":1})");  // a record loads in the background
  EXPECT_TRUE(car.MountedParts().empty());
  harness.Step();
  EXPECT_EQ(car.MountedParts(), std::vector<std::string>{"Test Spoiler 1(Clone)"});
}

TEST_F(PartsAndTrimTest, OverlappingLoadsEndWithOnlyTheLastPartMounted) {
  // Held loads stay unfinished until the test completes them, so the second request is sure to
  // overtake the first.
  engine::Addressables::HoldLoads(true);
  car.part->SetFromJson(R"({"i":1})");
  car.part->SetFromJson(R"({"i":2})");
  harness.Step();
  EXPECT_TRUE(car.MountedParts().empty());
  EXPECT_EQ(engine::Addressables::pendingLoads(), 1) << "the overtaken load was given back";
  EXPECT_TRUE(engine::Addressables::CompleteLoad(0));
  EXPECT_EQ(car.MountedParts(), std::vector<std::string>{"Test Spoiler 2(Clone)"});
  engine::Addressables::HoldLoads(false);
  harness.Step();
  EXPECT_EQ(car.MountedParts(), std::vector<std::string>{"Test Spoiler 2(Clone)"});
  // The handle that remains belongs to the mounted part.
  EXPECT_EQ(engine::Addressables::activeHandles(), 1);
}

TEST_F(PartsAndTrimTest, ResetWhileLoadingStartsAnotherLoadAndKeepsOnePart) {
  EXPECT_EQ(engine::Addressables::activeHandles(), 1);
  car.part->ResetAndApply();  // part 0 mounted: nothing to do
  EXPECT_EQ(engine::Addressables::activeHandles(), 1);
  car.part->SetFromJson(R"({"i":0})");
  EXPECT_EQ(engine::Addressables::activeHandles(), 1);

  car.part->Apply(1, true);
  // Writing the index directly makes the holder say 0 while part 0 is not mounted. Reset must look
  // at what is mounted, or it would skip the load and part 1 would arrive.
  car.part->_holder.i = 0;
  car.part->ResetAndApply();  // part 0 not mounted yet: loads it again
  harness.Step();
  EXPECT_EQ(car.MountedParts(), std::vector<std::string>{"Test Spoiler 0(Clone)"});
  EXPECT_EQ(engine::Addressables::activeHandles(), 1);
}

TEST_F(PartsAndTrimTest, PartIndexOutOfRangeMountsPartZeroAndStoresIt) {
  car.part->Apply(1, false);
  // The index that replaces 7 is also stored, so a later save does not repeat the bad value.
  car.part->SetFromJson(R"({"i":7})");
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "Tried to load part with index out of bounds, changing index to 0"));
  harness.Step();
  EXPECT_EQ(car.MountedParts(), std::vector<std::string>{"Test Spoiler 0(Clone)"});
  EXPECT_EQ(car.part->GetJson(), R"({"i":0})");
}

TEST_F(PartsAndTrimTest, DestroyedCarGivesItsPartBack) {
  engine::Object::Destroy(car.root);
  // The part's handle must be released along with the car, or its asset would stay loaded.
  harness.Step();
  EXPECT_EQ(engine::Addressables::activeHandles(), 0);
}

}  // namespace
