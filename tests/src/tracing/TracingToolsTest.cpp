/*
 * Exercises the tools that put extra cars and light changes into a running game for tracing, along
 * with the manager that allows one instance of itself. The showcase and the flicker subscribe to
 * the player-spawned event between Start and Stop, so the tests raise that event by hand. Building
 * a car is tested directly: a prefab is instantiated under an inactive staging object, and its
 * drawing parts are moved to a container. Subscriptions are shared static state, which is why
 * tests that call Start also call Stop.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleLights.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "rendering/GraphicsStateCollectionManager.h"
#include "support/EngineTest.h"
#include "tracing/TracingCarShowcase.h"
#include "tracing/TracingHighBeamFlicker.h"
#include "tuning/ChromeDetail.h"
#include "tuning/WheelsTuner.h"
#include "weather/RainObject.h"
#include "weather/RainOcclusion.h"

using engine::GameObject;
using engine::render::Material;

namespace {

class TracingToolsTest : public test::EngineTest {
 protected:
  LN_PlayerHandler* Player(const char* name) {
    GameObject* go = GameObject::Create(name);
    // Inactive from the start, so that a test can add its components before the car wakes; the
    // flicker test activates it once the lamp is in place.
    go->SetActive(false);
    auto* player = go->AddComponent<LN_PlayerHandler>();
    return player;
  }
};

TEST_F(TracingToolsTest, StartAndStopHappenOnceAndTheSamePlayerKeepsItsShowcase) {
  TracingCarShowcase::Start();
  TracingCarShowcase::Start();
  TracingHighBeamFlicker::Start();
  TracingHighBeamFlicker::Start();
  // Each tool was started twice, so a count of 2 means that the second Start added nothing.
  EXPECT_EQ(LN_GamePlayHandler::OnPlayerSpawned.count(), 2) << "one subscription per tool";
  LN_PlayerHandler* player = Player("Player Car");
  LN_GamePlayHandler::OnPlayerSpawned.Raise(player);
  engine::Transform* showing = TracingCarShowcase::Container();
  ASSERT_NE(showing, nullptr);
  EXPECT_EQ(showing->parent(), player->transform());
  EXPECT_EQ(showing->gameObject()->name(), "PSO Trace Cars");
  // A second event for the same car must not rebuild the container; the pointer is compared to
  // prove it.
  LN_GamePlayHandler::OnPlayerSpawned.Raise(player);
  EXPECT_EQ(TracingCarShowcase::Container(), showing) << "same car: left in place";

  TracingCarShowcase::Stop();
  // Stopping again has to be harmless, just like starting again.
  TracingCarShowcase::Stop();
  TracingHighBeamFlicker::Stop();
  TracingHighBeamFlicker::Stop();
  EXPECT_EQ(LN_GamePlayHandler::OnPlayerSpawned.count(), 0);
  EXPECT_EQ(TracingCarShowcase::Container(), nullptr);
  EXPECT_FALSE(TracingCarShowcase::Status());
}

TEST_F(TracingToolsTest, CarsWithoutATunerAreSkippedAndWheelsGoOnTheFirstTunedCar) {
  GameObject* stagingObject = GameObject::Create("Staging");
  stagingObject->SetActive(false);
  GameObject* container = GameObject::Create("Container");
  // Passed through both builds: the skipped car must leave it false, so that the first car with a
  // tuner still gets the wheels.
  bool wheelsPlaced = false;
  engine::Prefab bare{"Bare", [](GameObject& root) { root.AddComponent<engine::render::Renderer>(); }};
  EXPECT_FALSE(TracingCarShowcase::BuildCar(bare, *stagingObject->transform(), *container->transform(), nullptr, wheelsPlaced));
  EXPECT_TRUE(log().Contains("[PSO Tracing] 'Bare' has no WheelsTuner, skipped."));
  EXPECT_FALSE(wheelsPlaced);

  engine::Prefab tuned{"Tuned", [](GameObject& root) {
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(root.transform(), false);
    // The tuner sits on a child and not on the root. That child is what ends up in the container,
    // renamed after the prefab, while its sibling "Engine" goes with the rest.
    auto* tuner = body->AddComponent<WheelsTuner>();
    GameObject* wheel = GameObject::Create("Wheel FL");
    wheel->transform()->SetParent(body->transform(), false);
    tuner->wheels.push_back(WheelsTuner::Wheel{});
    tuner->wheels.back().visual = wheel->transform();
    body->AddComponent<engine::render::MeshFilter>();
    body->AddComponent<engine::render::Renderer>();
    GameObject* sound = GameObject::Create("Engine");
    sound->transform()->SetParent(root.transform(), false);
  }};
  EXPECT_TRUE(TracingCarShowcase::BuildCar(tuned, *stagingObject->transform(), *container->transform(), nullptr, wheelsPlaced));
  EXPECT_TRUE(wheelsPlaced);
  ASSERT_EQ(container->transform()->childCount(), 1);
  // The child of the container is the former "Body" object, now carrying the name of the prefab.
  GameObject* visual = container->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(visual->name(), "Tuned");
  EXPECT_EQ(visual->GetComponent<WheelsTuner>(), nullptr) << "scripts are stripped";
  EXPECT_NE(visual->GetComponent<engine::render::Renderer>(), nullptr) << "drawing parts stay";
  EXPECT_FALSE(GameObject::Find("Engine")) << "the rest of the car is gone";
}

TEST_F(TracingToolsTest, RainPartsFollowThePlayersCoverAndWetTheChromeTwins) {
  auto plain = std::make_shared<Material>("Plain");
  auto chrome = std::make_shared<Material>("Chrome");
  engine::Prefab car{"Rainy", [&](GameObject& root) {
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(root.transform(), false);
    body->AddComponent<WheelsTuner>();
    GameObject* trim = GameObject::Create("Trim");
    trim->transform()->SetParent(body->transform(), false);
    auto* renderer = trim->AddComponent<engine::render::Renderer>();
    // The trim wears the plain material while its chrome material is another one, which is the
    // condition for getting a twin.
    renderer->sharedMaterials = {plain};
    auto* detail = trim->AddComponent<ChromeDetail>();
    detail->renderer = renderer;
    detail->chrome = chrome;
    detail->nonChrome = plain;
    GameObject* rainRoot = GameObject::Create("Weather");
    rainRoot->transform()->SetParent(root.transform(), false);
    auto* rain = rainRoot->AddComponent<RainObject>();
    // Only one renderer is listed here; the second one expected below is the chrome twin, which
    // the build has to add to the list itself.
    rain->renderers.push_back({renderer, 0});
    rain->rainOcclusion = rainRoot->AddComponent<Weather::RainOcclusion>();
  }};
  // Runs once without and once with cover on the player. Each pass has its own container, so the
  // lookup by name cannot find the part from the pass before.
  for (bool playerHasCover : {false, true}) {
    GameObject* player = GameObject::Create("Player");
    auto* playerRain = player->AddComponent<RainObject>();
    if (playerHasCover) playerRain->rainOcclusion = player->AddComponent<Weather::RainOcclusion>();
    GameObject* staging = GameObject::Create("Staging");
    staging->SetActive(false);
    GameObject* container = GameObject::Create("Container");
    bool wheelsPlaced = false;
    ASSERT_TRUE(TracingCarShowcase::BuildCar(car, *staging->transform(), *container->transform(), playerRain,
                                             wheelsPlaced));
    engine::Transform* rainPart = container->transform()->Find("Rainy Rain");
    ASSERT_NE(rainPart, nullptr) << playerHasCover;
    auto* rain = rainPart->gameObject()->GetComponent<RainObject>();
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->renderers.size(), 2u) << "the chrome twin is wetted too";
    // With cover on the player the copy has to point to that very component; without it the two
    // pointers must differ, as the copy then has its own.
    EXPECT_EQ(rain->rainOcclusion.get() == playerRain->rainOcclusion.get(), playerHasCover);
    EXPECT_EQ(rainPart->gameObject()->GetComponent<Weather::RainOcclusion>() != nullptr, !playerHasCover)
        << "without the player's cover each car keeps its own";
  }
}

TEST_F(TracingToolsTest, ChromePartsGetATwinOnlyForAnotherMaterial) {
  auto plain = std::make_shared<Material>("Plain");
  auto chrome = std::make_shared<Material>("Chrome");
  GameObject* trim = GameObject::Create("Trim");
  auto* renderer = trim->AddComponent<engine::render::Renderer>();
  renderer->sharedMaterials = {plain};
  auto* detail = trim->AddComponent<ChromeDetail>();
  detail->renderer = renderer;
  struct Case {
    engine::render::MaterialRef chrome, nonChrome;
    int index;
    std::vector<std::string> twins;
  };
  // The cases in turn: chrome equal to the plain material needs no twin, a different one does, a
  // missing plain material does not prevent it, and index 1 lies past the renderer's single
  // material and gives none.
  const std::vector<Case> cases{{plain, plain, 0, {}},
                                {chrome, plain, 0, {"Trim (Chrome)"}},
                                {chrome, nullptr, 0, {"Trim (Chrome)"}},
                                {chrome, plain, 1, {}}};
  for (const Case& c : cases) {
    detail->chrome = c.chrome;
    detail->nonChrome = c.nonChrome;
    detail->materialIndex = c.index;
    // A fresh map for each case, so twins from earlier cases are not counted again.
    TracingCarShowcase::Twins twins;
    TracingCarShowcase::AddChromeTwins(*detail, twins);
    std::vector<std::string> names;
    for (auto* twin : twins[renderer]) {
      names.push_back(twin->gameObject()->name());
      EXPECT_EQ(twin->sharedMaterials[0], c.chrome);
    }
    EXPECT_EQ(names, c.twins);
  }
}

TEST_F(TracingToolsTest, FlickerTogglesCookieLightsEveryTwoFramesAndRestoresThem) {
  LN_PlayerHandler* player = Player("Player Car");
  GameObject* go = player->gameObject();
  // The controller is present but disabled, so it is there for the car's other components without
  // running itself.
  go->AddComponent<engine::vehicle::VehicleController>()->SetEnabled(false);
  auto* lights = go->AddComponent<engine::vehicle::VehicleLights>();
  GameObject* lamp = GameObject::Create("Headlight");
  lamp->transform()->SetParent(go->transform(), false);
  auto* beam = lamp->AddComponent<engine::render::Light>();
  // The cookie is what makes this light one of those the flicker toggles.
  beam->cookie = std::make_shared<engine::render::Texture2D>(4, 4);
  // Activated only now, when the lamp and its cookie exist, and before the event that hands the
  // car to the flicker.
  go->SetActive(true);
  TracingHighBeamFlicker::Start();
  LN_GamePlayHandler::OnPlayerSpawned.Raise(player);
  std::vector<bool> states;
  for (int frame = 0; frame < 9; ++frame) {
    harness.Step();
    states.push_back(beam->enabled());
  }
  // While the flicker runs it holds both switches on; the toggling seen above happens on the light
  // itself.
  EXPECT_TRUE(lights->highBeamHeadlights);
  EXPECT_TRUE(lights->lowBeamHeadlights);
  // At 60 frames and 50 physics steps a second the two steps end in frame 3; the first change
  // comes two frames later, then one every second frame.
  EXPECT_EQ(states, (std::vector<bool>{true, true, true, true, false, false, true, true, false}));
  TracingHighBeamFlicker::Stop();
  // Takes one more frame before looking. The light was off in the last recorded frame, so finding
  // it on shows that it was restored.
  harness.Step();
  EXPECT_TRUE(beam->enabled());
  EXPECT_FALSE(lights->highBeamHeadlights) << "the switches the car had";
  EXPECT_FALSE(TracingHighBeamFlicker::IsFlickering());
}

TEST_F(TracingToolsTest, OneRecordingManagerOnly) {
  auto* first = GameObject::Create("Manager")->AddComponent<GraphicsStateCollectionManager>();
  GameObject::Create("Second")->AddComponent<GraphicsStateCollectionManager>();
  // The second manager reports itself as soon as it is added, but its object is only expected to
  // be gone after the next step.
  EXPECT_TRUE(log().Contains("Only one instance of GraphicsStateCollectionManager is allowed!"));
  harness.Step();
  EXPECT_EQ(GraphicsStateCollectionManager::Instance(), first);
  EXPECT_FALSE(GameObject::Find("Second"));
}

}  // namespace
