/*
 * Tests the car shown on the loading screen, from the random pick out of the catalogue to its
 * parked state and the cancelling of its load. Open() builds the start scene with a spawn whose
 * Start, in the first stepped frame, begins an asynchronous load; a few frames later the tests
 * look at currentCar. The catalogue, the template registry, the random state and the background
 * loading priority are shared, so they have to be set before that first frame.
 */
#include "startup/LoadingSpawn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/CarTemplateInfo.h"
#include "account/CarTemplates.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleLights.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "src/startup/StartupScenes.h"
#include "support/EngineTest.h"
#include "support/PlayerCarsTestSupport.h"

using engine::vehicle::VehicleController;

namespace {

// The row order must match the names array in the random-choice test, which looks up the expected
// car by the drawn index.
constexpr const char* kThreeCars = R"({"vehicleFolder":"Vehicles","vehicleFolderNetplay":"VehiclesNetplay","cars":[
  {"playerCar":"Alpha","unlocked":true,"price":0,"saveName":"A"},
  {"playerCar":"Bravo","unlocked":false,"price":100,"saveName":"B"},
  {"playerCar":"Charlie","unlocked":false,"price":200,"saveName":"C"}]})";

class LoadingSpawnTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    startuptest::RegisterStartScenes();
  }
  /// The start scene with the spawn; `catalogue` replaces the car table unless it is null.
  void Open(const char* catalogue) {
    // Null leaves the catalogue alone, for a test that has already installed its own together with
    // a template.
    if (catalogue) test::UseCatalogue(dataDir(), catalogue);
    engine::SceneManager::LoadSceneNow(0);
    spot = engine::GameObject::Create("Spot")->transform();
    spot->SetPosition({3, 0.5f, -7});
    spot->SetRotation(engine::Quaternion::Euler(0, 120, 0));
    auto* go = engine::GameObject::Create("Loading Spawn");
    // Kept inactive until carSpawnLocation is set, so that the component does not wake without its
    // spot.
    go->SetActive(false);
    spawn = go->AddComponent<LoadingSpawn>();
    spawn->carSpawnLocation = spot;
    go->SetActive(true);
  }
  // Gives an empty string when the spawn or its car is gone, "?" for a car without
  // CarTemplateInfo, and the car's name otherwise.
  std::string Shown() {
    if (!spawn || !spawn->currentCar) return "";
    auto* info = spawn->currentCar->GetComponent<CarTemplateInfo>();
    return info ? info->playerCar : "?";
  }

  engine::Transform* spot = nullptr;
  // A Ref because a scene change destroys the spawn while the test still asks about it.
  engine::Ref<LoadingSpawn> spawn;
};

TEST_F(LoadingSpawnTest, ShowsTheRandomlyChosenSinglePlayerCarAtItsSpot) {
  const char* names[] = {"Alpha", "Bravo", "Charlie"};
  for (int seed : {1, 2, 3, 4, 5, 6}) {
    Restart();
    engine::Debug::SilenceSink();
    // The framework runs SetUp once per test, so each further pass calls it by hand to register
    // the scenes again.
    SetUp();
    // Seeding, drawing and seeding again lets the test know the spawn's pick beforehand: if the
    // draw gives 1, Bravo must appear. This holds while the spawn makes the same Range(0, 3) call
    // as its first draw after the seed, so an extra draw in between would break the test.
    engine::Random::InitState(seed);
    int expected = engine::Random::Range(0, 3);
    engine::Random::InitState(seed);
    Open(kThreeCars);
    harness.StepFrames(3);
    ASSERT_EQ(Shown(), names[expected]) << seed;
    EXPECT_FALSE(spawn->currentCar->GetComponent<CarTemplateInfo>()->netplay);
    // A real car: parked at the spot, free only to settle on its springs.
    engine::Vector3 at = spawn->currentCar->transform()->position();
    EXPECT_FLOAT_EQ(at.x, spot->position().x);
    EXPECT_FLOAT_EQ(at.z, spot->position().z);
    // The height is an upper bound because the car may sink onto its springs; x, z and the
    // rotation have to match the spot.
    EXPECT_LE(at.y, spot->position().y);
    EXPECT_EQ(spawn->currentCar->transform()->rotation(), spot->rotation());
  }
}

TEST_F(LoadingSpawnTest, OneRowCatalogueAlwaysShowsThatCar) {
  for (int seed : {7, 8, 9}) {
    Restart();
    engine::Debug::SilenceSink();
    SetUp();
    engine::Random::InitState(seed);
    Open(R"({"vehicleFolder":"Vehicles","vehicleFolderNetplay":"VehiclesNetplay","cars":[{"playerCar":"Solo"}]})");
    harness.StepFrames(3);
    EXPECT_EQ(Shown(), "Solo") << seed;
  }
}

TEST_F(LoadingSpawnTest, VehicleTemplateIsShownParkedWithLowBeam) {
  test::UseCatalogue(dataDir(), R"({"vehicleFolder":"Vehicles","vehicleFolderNetplay":"N","cars":[{"playerCar":"Solo"}]})");
  // The key is the catalogue's vehicleFolder, a slash and the playerCar name. The body, controller
  // and lights make this template a drivable vehicle, which the parking checks below need.
  CarTemplates::Register("Vehicles/Solo", std::make_shared<const engine::Prefab>(engine::Prefab{
                                              "Solo", [](engine::GameObject& root) {
                                                root.AddComponent<engine::Rigidbody>();
                                                root.AddComponent<VehicleController>();
                                                root.AddComponent<engine::vehicle::VehicleLights>();
                                              }}));
  Open(nullptr);
  harness.StepFrames(3);
  ASSERT_TRUE(spawn->currentCar);
  auto* car = spawn->currentCar->GetComponent<VehicleController>();
  ASSERT_NE(car, nullptr);
  // Movement along y, pitch and roll stay free so that the suspension can settle, while the car
  // cannot slide or turn away.
  EXPECT_EQ(car->Rigid()->constraints(), engine::RigidbodyConstraints::FreezePositionX |
                                             engine::RigidbodyConstraints::FreezePositionZ |
                                             engine::RigidbodyConstraints::FreezeRotationY);
  EXPECT_TRUE(car->Lights()->lowBeamHeadlights);
  EXPECT_FALSE(car->canControl);
  EXPECT_FALSE(car->engineRunning());
  ASSERT_NE(engine::vehicle::VehicleRegistry::Instance(), nullptr);
  // Being the active player vehicle does not make it drivable: canControl is off, so it must still
  // refuse the player.
  EXPECT_EQ(engine::vehicle::VehicleRegistry::Instance()->activePlayerVehicle.get(), car);
  EXPECT_FALSE(car->IsControllableByPlayer());
}

TEST_F(LoadingSpawnTest, MissingTemplateOrCatalogueShowsNothingSilently) {
  Open(R"({"vehicleFolder":"Vehicles","vehicleFolderNetplay":"N","cars":[{"playerCar":"Solo"}]})");
  // Taken out after Open() but before the first step, so the template is already missing when
  // Start asks for it.
  CarTemplates::Unregister("Vehicles/Solo");
  harness.StepFrames(3);
  EXPECT_FALSE(spawn->currentCar);
  EXPECT_EQ(log().Count(engine::LogType::Error) + log().Count(engine::LogType::Exception), 0);
  EXPECT_EQ(log().Count(engine::LogType::Warning), 0);

  Restart();
  engine::Debug::SilenceSink();
  SetUp();
  // With no rows there is no index to draw, and the spawn has to stay without a car.
  Open(R"({"vehicleFolder":"Vehicles","vehicleFolderNetplay":"N","cars":[]})");
  harness.StepFrames(3);
  EXPECT_FALSE(spawn->currentCar);
}

/// Replaces the start scene from inside a frame's update, after the spawn's Start began its
/// load and before the load can finish in that frame.
class SceneSwitcher : public engine::MonoBehaviour {
 public:
  // The switcher belongs to the start scene, so this load removes it along with the spawn.
  void Update() override { engine::SceneManager::LoadSceneNow(1); }
};

TEST_F(LoadingSpawnTest, LoadsAtLowPriorityAndRestoresIt) {
  // High differs from the Low used during loading, so seeing it again proves that the earlier
  // value was put back and not merely left alone.
  engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::High);
  Open(kThreeCars);
  harness.Step();  // Start runs and the load begins
  EXPECT_EQ(engine::Application::backgroundLoadingPriority(), engine::ThreadPriority::Low);
  harness.StepFrames(3);
  EXPECT_NE(Shown(), "");
  EXPECT_EQ(engine::Application::backgroundLoadingPriority(), engine::ThreadPriority::High);
}

TEST_F(LoadingSpawnTest, LeavingTheStartSceneCancelsTheLoad) {
  engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::Normal);
  Open(kThreeCars);
  // Start runs ahead of Update within a frame, so one step is enough to begin the load and then
  // leave the scene.
  engine::GameObject::Create("Switcher")->AddComponent<SceneSwitcher>();
  harness.Step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Menu");
  harness.StepFrames(3);
  // The extra frames give a load that was not cancelled time to drop a car into the menu scene.
  // The priority has to return on this path too.
  EXPECT_EQ(engine::FindObjectOfType<CarTemplateInfo>(), nullptr);
  EXPECT_EQ(engine::Application::backgroundLoadingPriority(), engine::ThreadPriority::Normal);
  EXPECT_EQ(log().Count(engine::LogType::Exception) + log().Count(engine::LogType::Error), 0);
}

}  // namespace
