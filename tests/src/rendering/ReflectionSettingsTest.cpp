/*
 * Checks how many cube faces per frame a car's reflection probe may render, and when the probe is
 * off. The first tests call the static rules directly with tables: the clamped face budget, the
 * choice of tier and the low-speed cap. The fixture then builds cars with a probe rig and takes
 * them through a scene load, a registration with the vehicle registry and frame steps. The budget
 * and its change event are static, so state and handlers outlast a single call, and the tests put
 * back or remove what they set. Several tables depend on their row order.
 */
#include "rendering/ReflectionSettings.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/AdaptivePerformance.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "rendering/DrivingScene.h"
#include "rendering/DualRuntimeReflectionSystem.h"
#include "rendering/ReflectionBudget.h"
#include "rendering/ReflectionProbeScaler.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::vehicle::VehicleController;

namespace {

// Stored values run from 0 to 6, and the event follows the stored value, not the requested one: -3
// moves 2 to 0 and raises, while the next -1 also clamps to 0 and raises nothing.
TEST(ReflectionBudgetRules, ClampsAndRaisesOnlyOnChange) {
  struct Case {
    int value, stored;
    bool raised;
  };
  // Runs in order from the initial 2.
  const std::vector<Case> cases{{2, 2, false}, {-3, 0, true}, {-1, 0, false}, {9, 6, true}, {6, 6, false}, {1, 1, true}};
  int raised = 0;
  const int id = ReflectionBudget::Changed.AddHandler([&] { ++raised; });
  for (const Case& c : cases) {
    const int before = raised;
    ReflectionBudget::SetMaxFacesPerFrame(c.value);
    EXPECT_EQ(ReflectionBudget::MaxFacesPerFrame(), c.stored) << c.value;
    EXPECT_EQ(raised - before, c.raised ? 1 : 0) << c.value;
  }
  ReflectionBudget::Changed.RemoveHandler(id);
  // The budget is static and would keep the 1 of the last row, so it goes back to the starting 2.
  ReflectionBudget::SetMaxFacesPerFrame(2);
}

TEST(ReflectionSettingsRules, TierTable) {
  struct Case {
    int quality, budget;
    bool driving, players;
    int faces;
    bool lowLayers, skip;
  };
  // Quality 0, budget 0, no driving scene or no players each give 0 faces. Otherwise the result is
  // the smaller of the budget and the quality's own limit, 1 at quality 1 and 2 from quality 2 on,
  // so quality 2 with budget 6 gives 2. The low layers and the stationary skip go with quality,
  // not with the face count, as the row {2, 1} shows.
  const std::vector<Case> cases{
      {0, 2, true, true, 0, false, false},  {1, 2, false, true, 0, false, false}, {2, 2, true, false, 0, false, false},
      {2, 0, true, true, 0, false, false},  {1, 6, true, true, 1, true, true},    {1, 1, true, true, 1, true, true},
      {2, 1, true, true, 1, false, false},  {2, 2, true, true, 2, false, false},  {2, 6, true, true, 2, false, false},
      {5, 6, true, true, 2, false, false},
  };
  for (const Case& c : cases) {
    auto t = ReflectionSettings::ChooseTier(c.quality, c.budget, c.driving, c.players);
    EXPECT_EQ(t.faces, c.faces) << c.quality << " " << c.budget;
    // A tier without faces renders nothing, so its other fields are left unchecked.
    if (t.faces == 0) continue;
    EXPECT_EQ(t.lowLayers, c.lowLayers) << c.quality;
    EXPECT_EQ(t.skipWhenStationary, c.skip) << c.quality;
  }
}

TEST(ReflectionSettingsRules, LowSpeedCapHysteresis) {
  struct Step {
    float speed;
    int faces;
  };
  // From uncapped: 14.9 caps, 16 stays, 18 stays (not above 18), 18.1 lifts, 16 stays lifted, 14.9 caps.
  const std::vector<Step> steps{{20, 2}, {14.9f, 1}, {16, 1}, {18, 1}, {18.1f, 2}, {16, 2}, {14.9f, 1}};
  bool capped = false;
  // The cap starts below 15 and lifts above 15 + 3 = 18. In between, capped carries the last
  // decision from call to call, which is why 16 gives 1 face on the way up and 2 on the way down.
  for (const Step& s : steps) EXPECT_EQ(ReflectionSettings::CapFaces(capped, 2, s.speed, 15, 3), s.faces) << s.speed;
  capped = false;
  EXPECT_EQ(ReflectionSettings::CapFaces(capped, 2, 0, 0, 3), 2) << "a threshold of 0 never caps";
  EXPECT_FALSE(capped);
}

// A race scene with two cars, each with a rig; the registry names the player's car.
class ReflectionRigTest : public test::EngineTest {
 protected:
  struct Rig {
    VehicleController* car = nullptr;
    ReflectionSettings* settings = nullptr;
    engine::render::ReflectionProbe* probe = nullptr;
    SinglePerspectiveProbe* renderer = nullptr;
  };

  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneManager::RegisterScene("Race", [](engine::Scene scene) { DrivingScene::Mark(scene); });
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene) {});
    // Scene indices follow this list: 0 is Menu and 1 is Race, whose loader marks it as a driving
    // scene. The tests load by these numbers.
    engine::SceneManager::SetBuildList({"Menu", "Race"});
  }

  Rig MakeRig(const char* name) {
    Rig rig;
    GameObject* car = GameObject::Create(name);
    rig.car = car->AddComponent<VehicleController>();
    // The tests write absoluteSpeed by hand, and the registry still accepts a disabled controller
    // as the player's car.
    rig.car->SetEnabled(false);
    GameObject* holder = GameObject::Create(std::string(name) + " Probe Rig");
    // The holder stays inactive until its components are added and their references filled in, so
    // the rig is fully wired when it is activated at the end.
    holder->SetActive(false);
    holder->transform()->SetParent(car->transform(), false);
    rig.probe = holder->AddComponent<engine::render::ReflectionProbe>();
    rig.renderer = holder->AddComponent<SinglePerspectiveProbe>();
    rig.settings = holder->AddComponent<ReflectionSettings>();
    rig.settings->reflectionProbe = rig.probe;
    rig.settings->singlePerspectiveProbe = rig.renderer;
    rig.settings->controller = rig.car;
    // The two masks differ so that the probe's cullingMask shows which set the tier picked; 0xFF
    // means the high layers.
    rig.settings->lowLayers = 0x0F;
    rig.settings->highLayers = 0xFF;
    holder->SetActive(true);
    return rig;
  }
};

TEST_F(ReflectionRigTest, OnlyThePlayersRigRendersAndItFollowsACarSwitch) {
  engine::PlayerPrefs::SetInt("ReflQuality", 2);
  engine::SceneManager::LoadSceneNow(1);
  auto* registry = engine::vehicle::VehicleRegistry::GetOrCreate();
  Rig a = MakeRig("Car A"), b = MakeRig("Car B");
  EXPECT_FALSE(a.renderer->enabled()) << "no player car yet";
  // Registration takes effect inside the call: the rig is checked straight after it, with no frame
  // step between.
  registry->RegisterPlayerVehicle(a.car);
  EXPECT_TRUE(a.renderer->enabled());
  EXPECT_TRUE(a.probe->enabled());
  EXPECT_EQ(a.probe->cullingMask, 0xFF);
  EXPECT_EQ(a.renderer->facesPerFrame, 2);
  EXPECT_FALSE(b.renderer->enabled());
  EXPECT_FALSE(b.probe->enabled());

  registry->RegisterPlayerVehicle(b.car);
  EXPECT_FALSE(a.renderer->enabled());
  EXPECT_EQ(a.settings->tierFacesPerFrame, 0);
  EXPECT_TRUE(b.renderer->enabled());
  EXPECT_EQ(b.settings->tierFacesPerFrame, 2);
}

TEST_F(ReflectionRigTest, OffOutsideADrivingSceneAndWithoutQuality) {
  for (int quality : {0, 2}) {
    engine::PlayerPrefs::SetInt("ReflQuality", quality);
    // Each pass leaves just one reason to be off: quality 0 runs in the Race scene, and quality 2
    // runs in the Menu scene.
    engine::SceneManager::LoadSceneNow(quality == 0 ? 1 : 0);
    auto* registry = engine::vehicle::VehicleRegistry::GetOrCreate();
    Rig a = MakeRig("Car");
    registry->RegisterPlayerVehicle(a.car);
    EXPECT_FALSE(a.renderer->enabled()) << quality;
    EXPECT_FALSE(a.probe->enabled()) << quality;
  }
}

TEST_F(ReflectionRigTest, ScalerLevelsMoveTheBudgetAndEachChangeRefreshesTheRig) {
  engine::PlayerPrefs::SetInt("ReflQuality", 2);
  engine::SceneManager::LoadSceneNow(1);
  auto* registry = engine::vehicle::VehicleRegistry::GetOrCreate();
  Rig a = MakeRig("Car");
  registry->RegisterPlayerVehicle(a.car);
  // At this speed the low-speed cap stays out of play, so the face counts below come from the
  // budget alone.
  a.car->absoluteSpeed = 100;

  auto scaler = std::make_shared<ReflectionProbeScaler>();
  EXPECT_EQ(scaler->name(), "Reflection Probe");
  EXPECT_EQ(scaler->maxLevel(), 2);
  EXPECT_EQ(scaler->defaultSetting->target, engine::render::ScalerTarget::CPU);
  EXPECT_EQ(scaler->defaultSetting->visualImpact, engine::render::ScalerVisualImpact::Medium);
  auto* indexer = engine::render::AdaptivePerformance::indexer();
  indexer->Add(scaler);

  std::vector<int> budgets;
  const int id = ReflectionBudget::Changed.AddHandler([&] { budgets.push_back(ReflectionBudget::MaxFacesPerFrame()); });
  harness.Step();
  // Level 0 stands for a budget of 2, level 1 for 1 and level 2 for 0. The change event runs
  // inside SetPressureLevel, so the rig can be checked at once.
  indexer->SetPressureLevel(*scaler, 1);
  EXPECT_EQ(a.renderer->facesPerFrame, 1);
  EXPECT_EQ(a.renderer->refreshState().facesRenderedMask, 0) << "the budget change asked for a full refresh";
  harness.Step();
  indexer->SetPressureLevel(*scaler, 0);
  EXPECT_EQ(a.renderer->facesPerFrame, 2);
  indexer->SetPressureLevel(*scaler, 2);
  EXPECT_FALSE(a.renderer->enabled()) << "a budget of 0 switches the probe off";
  // Switching the scaler off at level 2 returns the budget from 0 to 2, which is the fourth entry
  // in the list below.
  indexer->SetScalerEnabled(*scaler, false);
  EXPECT_EQ(budgets, (std::vector<int>{1, 2, 0, 2}));
  EXPECT_TRUE(a.renderer->enabled());
  // The handler refers to the local budgets vector, so it must leave the static event before the
  // test returns.
  ReflectionBudget::Changed.RemoveHandler(id);
}

TEST_F(ReflectionRigTest, HighTierCapsAtLowSpeedOnlyWithTwoFaces) {
  engine::PlayerPrefs::SetInt("ReflQuality", 2);
  engine::SceneManager::LoadSceneNow(1);
  auto* registry = engine::vehicle::VehicleRegistry::GetOrCreate();
  Rig a = MakeRig("Car");
  registry->RegisterPlayerVehicle(a.car);
  a.car->absoluteSpeed = 5;
  harness.Step();
  EXPECT_EQ(a.renderer->facesPerFrame, 1);
  a.car->absoluteSpeed = 30;
  harness.Step();
  EXPECT_EQ(a.renderer->facesPerFrame, 2);
  // The step at speed 30 has already lifted the cap, so a false flag below means that the one-face
  // tier did not set it again at speed 5.
  ReflectionBudget::SetMaxFacesPerFrame(1);
  a.car->absoluteSpeed = 5;
  harness.Step();
  EXPECT_EQ(a.settings->tierFacesPerFrame, 1);
  EXPECT_FALSE(a.settings->lowSpeedCapped) << "a one-face tier is never capped";
}

TEST_F(ReflectionRigTest, TickRunsHandlersInOrderAndRefreshesTheProbeCache) {
  DualScriptableRuntimeReflectionSystemIntegration::Initialize();
  std::vector<int> order;
  const int first = DualRuntimeReflectionSystem::Update.AddHandler([&] { order.push_back(1); });
  const int second = DualRuntimeReflectionSystem::Update.AddHandler([&] { order.push_back(2); });
  // The counter is static and may already hold earlier updates, so the test compares against its
  // value before the tick.
  const int before = engine::render::ReflectionProbe::cachedStateUpdates();
  auto* system = engine::render::ScriptableRuntimeReflectionSystemSettings::system();
  ASSERT_NE(system, nullptr);
  EXPECT_TRUE(system->TickRealtimeProbes());
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  // One tick refreshes the cache once, however many handlers ran.
  EXPECT_EQ(engine::render::ReflectionProbe::cachedStateUpdates(), before + 1);
  DualRuntimeReflectionSystem::Update.RemoveHandler(first);
  DualRuntimeReflectionSystem::Update.RemoveHandler(second);
}

}  // namespace
