/*
 * Drives the settings panels, the shuffle helper and the fake oncoming cars, with stored
 * preferences linking them. The menu panel loads the "Of" keys and copies them to the "Run" keys;
 * the online panel starts from defaults and writes the "Run" keys. The fake traffic takes its
 * amount from "TrafAmountRun". Components are wired on an inactive object, so their fields are
 * filled before activation.
 */
#include "traffic/LN_TrafficSettings.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Random.h"
#include "engine/math/RandomGenerator.h"
#include "engine/render/Renderer.h"
#include "support/EngineTest.h"
#include "scenarios/TrafficScene.h"
#include "traffic/LN_FakeOncomingTraffic.h"
#include "traffic/LN_TrafficSettingsNetplay.h"
#include "traffic/RandomExtensions.h"

namespace {

using engine::PlayerPrefs;

class TrafficSettingsTest : public test::EngineTest {
 protected:
  // Builds a closed panel, which the test opens with SetActive(true). The object is off before
  // AddComponent so that nothing runs on sliders that are still unset. The maximum of 300 leaves
  // room for the largest value used here, 140.
  template <class Panel>
  Panel* MakePanel() {
    auto* go = engine::GameObject::Create("Traffic panel");
    go->SetActive(false);
    auto* panel = go->AddComponent<Panel>();
    for (auto* slot : {&panel->amount, &panel->speed, &panel->agression}) {
      auto* slider = engine::GameObject::Create("Slider")->AddComponent<engine::Slider>();
      slider->SetMaxValue(300);
      *slot = slider;
    }
    return panel;
  }
};

TEST_F(TrafficSettingsTest, OpeningTheMenuPanelCopiesItsValuesIntoTheNextRun) {
  PlayerPrefs::SetInt("TrafAmountOf", 25);
  PlayerPrefs::SetInt("TrafSpeedOf", 140);
  auto* panel = MakePanel<LN_TrafficSettings>();
  panel->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(panel->amount->value(), 25);
  // No aggression was stored, so the panel falls back to 40.
  EXPECT_FLOAT_EQ(panel->agression->value(), 40);
  const std::map<std::string, int> opened = {{"TrafAmountOf", 25},      {"TrafSpeedOf", 140},  {"TrafAgressionOf", 40},
                                             {"TrafAmountRun", 25},     {"TrafSpeedRun", 140}, {"TrafAgressionRun", 40}};
  for (const auto& [key, value] : opened) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), value) << key;

  // Sliders hold floats while the preferences hold ints: 87.9 is cut to 87, not rounded to 88.
  panel->speed->SetValue(87.9f);
  EXPECT_EQ(PlayerPrefs::GetInt("TrafSpeedOf"), 87);
  EXPECT_EQ(PlayerPrefs::GetInt("TrafSpeedRun"), 87);
  panel->gameObject()->SetActive(false);
  panel->amount->SetValue(60);
  EXPECT_EQ(PlayerPrefs::GetInt("TrafAmountRun"), 25) << "a closed panel writes nothing";
}

TEST_F(TrafficSettingsTest, TheOnlinePanelAlwaysStartsFromTheDefaults) {
  // With 7 stored under both keys, opening the panel must replace the run value with 40 and leave
  // the menu value alone.
  PlayerPrefs::SetInt("TrafAmountRun", 7);
  PlayerPrefs::SetInt("TrafAmountOf", 7);
  auto* panel = MakePanel<LN_TrafficSettingsNetplay>();
  panel->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(panel->amount->value(), 40);
  EXPECT_FLOAT_EQ(panel->speed->value(), 100);
  EXPECT_FLOAT_EQ(panel->agression->value(), 40);
  EXPECT_EQ(PlayerPrefs::GetInt("TrafAmountRun"), 40);
  EXPECT_EQ(PlayerPrefs::GetInt("TrafAmountOf"), 7) << "the menu value is not the online panel's";
  panel->agression->SetValue(90);
  EXPECT_EQ(PlayerPrefs::GetInt("TrafAgressionRun"), 90);
}

TEST_F(TrafficSettingsTest, ShuffleIsAPermutationAndLeavesShortArraysAlone) {
  engine::RandomGenerator rng(5);
  std::array<int, 0> none{};
  RandomExtensions::Shuffle(rng, std::span<int>(none));
  std::array<int, 1> one{42};
  RandomExtensions::Shuffle(rng, std::span<int>(one));
  EXPECT_EQ(one[0], 42);
  std::array<int, 8> many{0, 1, 2, 3, 4, 5, 6, 7};
  RandomExtensions::Shuffle(rng, std::span<int>(many));
  std::array<int, 8> sorted = many;
  // Sorting back to 0..7 proves that no element was lost or doubled. The inequality after it
  // relies on the fixed seed, since a shuffle may also return the original order.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_NE(many, sorted);
}

class FakeOncomingTest : public test::EngineTest {
 protected:
  // Amount, camera, car list and lanes must be in place before activation; the single frame
  // afterwards lets the cars appear before the test looks at them.
  LN_FakeOncomingTraffic* MakeFake(int amount, int lanes = 3) {
    PlayerPrefs::SetInt("TrafAmountRun", amount);
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::render::Camera>();
    auto* go = engine::GameObject::Create("Oncoming");
    go->SetActive(false);
    auto* fake = go->AddComponent<LN_FakeOncomingTraffic>();
    fake->carList = TrafficCarTemplates::CarList();
    fake->lanes.resize(static_cast<size_t>(lanes), -8.05f);
    go->SetActive(true);
    harness.Step();
    return fake;
  }
  static std::vector<int> PerLane(const LN_FakeOncomingTraffic& fake) {
    std::vector<int> counts(fake.lanes.size());
    for (const auto& car : fake.cars) ++counts[static_cast<size_t>(car.lane)];
    return counts;
  }

  engine::render::Camera* camera = nullptr;
};

TEST_F(FakeOncomingTest, CarsSpreadOverTheLanes) {
  // The expected numbers fit a loop of 430 units and at least four cars: an amount of 2 gives
  // 2+1+1, the first lane taking the remainder. Four cars in a lane stand 430 / 4 = 107.5 apart.
  // The largest offset is (107.5 - 12) / 2 = 47.75, and 0 once the spacing is under 12, as with 40
  // cars.
  struct Case {
    int amount, lanes;
    std::vector<int> perLane;
    float spacing, maxOffset;
  } cases[] = {
      {2, 3, {2, 1, 1}, 215, 101.5f}, {10, 3, {4, 3, 3}, 107.5f, 47.75f}, {1, 1, {4}, 107.5f, 47.75f},
      {1, 4, {1, 1, 1, 1}, 0, 209}, {40, 1, {40}, 10.75f, 0},
  };
  for (const Case& c : cases) {
    Restart();
    LN_FakeOncomingTraffic* fake = MakeFake(c.amount, c.lanes);
    EXPECT_EQ(PerLane(*fake), c.perLane) << c.amount << " cars on " << c.lanes;
    // The first lane holds the most cars: its spacing and largest offset.
    EXPECT_FLOAT_EQ(fake->laneMaxOffsets[0], c.maxOffset);
    for (const auto& car : fake->cars) {
      EXPECT_LE(std::abs(car.offset), fake->laneMaxOffsets[static_cast<size_t>(car.lane)]);
      EXPECT_LE(std::abs(car.sway), 0.3f);
    }
    if (c.perLane[0] > 1) {
      EXPECT_NEAR(fake->cars[1].slot - fake->cars[0].slot, c.spacing, 1e-3f);
    }
  }
}

TEST_F(FakeOncomingTest, FakeCarsAreStrippedToVisuals) {
  LN_FakeOncomingTraffic* fake = MakeFake(6);
  ASSERT_EQ(fake->cars.size(), 6u);
  for (const auto& car : fake->cars) {
    engine::GameObject* go = car.transform->gameObject();
    EXPECT_EQ(go->GetComponentInChildren<engine::MonoBehaviour>(true), nullptr);
    EXPECT_EQ(go->GetComponentInChildren<engine::Collider>(true), nullptr);
    EXPECT_EQ(go->GetComponentInChildren<engine::Rigidbody>(true), nullptr);
    EXPECT_EQ(car.transform->Find("Lights"), nullptr);
    EXPECT_NE(go->GetComponentInChildren<engine::render::Renderer>(true), nullptr);
    EXPECT_NEAR(car.transform->eulerAngles().y, 180, 1e-3f);
  }
}

TEST_F(FakeOncomingTest, CarsLoopAroundTheCameraAndFollowItsJumps) {
  LN_FakeOncomingTraffic* fake = MakeFake(30);
  float speed = 100 / 3.6f;
  for (int frame = 0; frame < 600; ++frame) {
    harness.Step();
    float a = camera->transform()->position().z;
    for (const auto& car : fake->cars) {
      // Slots stay in a half-open window one loopLength long that starts behindCamera units behind
      // the camera, so a car leaving at the near end comes back at the far end.
      ASSERT_GE(car.slot, a - fake->behindCamera);
      ASSERT_LT(car.slot, a - fake->behindCamera + fake->loopLength);
    }
  }
  // A camera jump of 100 carries the cars along, one of 99.9 does not; backward jumps work the
  // same way.
  struct Case {
    float move;
    float shift;
  } cases[] = {{100, 100}, {99.9f, 0}, {-1000, -1000}};
  for (const Case& c : cases) {
    auto slots = fake->cars;
    camera->transform()->SetPosition(camera->transform()->position() + engine::Vector3(0, 0, c.move));
    harness.Step();
    int moved = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
      // Adding back the distance driven in this frame leaves just the jump. A car that also
      // wrapped is off by one loopLength and still counts as moved.
      float d = fake->cars[i].slot - slots[i].slot + harness.delta() * speed;
      if (std::abs(d - c.shift) < 1e-2f || std::abs(std::abs(d - c.shift) - fake->loopLength) < 1e-2f) ++moved;
    }
    EXPECT_EQ(moved, static_cast<int>(slots.size())) << c.move;
  }
}

TEST_F(FakeOncomingTest, PickModelFollowsTheWeights) {
  LN_FakeOncomingTraffic* fake = MakeFake(4);
  // The weights are changed on a copy of the list, not on the template's own.
  auto weighted = std::make_shared<LN_TrafficCarList>(*TrafficCarTemplates::CarList());
  for (auto& entry : weighted->trafficCars) entry.frequence = 0;
  fake->carList = weighted;
  EXPECT_EQ(fake->PickModel(), weighted->trafficCars[0].trafficCar) << "no weight picks the first entry";
  weighted->trafficCars[2].frequence = 1;
  weighted->trafficCars[4].frequence = 3;
  // A negative weight counts as zero, which leaves 1 and 3: the entry with 3 should get 3 / 4 of
  // the 8000 picks.
  weighted->trafficCars[1].frequence = -5;
  engine::Random::InitState(9);
  std::map<const engine::Prefab*, int> picks;
  for (int i = 0; i < 8000; ++i) ++picks[fake->PickModel().get()];
  EXPECT_EQ(picks.size(), 2u);
  EXPECT_NEAR(picks[weighted->trafficCars[4].trafficCar.get()] / 8000.0, 0.75, 0.02);
}

}  // namespace
