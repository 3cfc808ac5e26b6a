/*
 * Checks which engine sound a car uses and where the hood camera mount ends up. A picker component
 * keeps one of two sound rigs active, depending on whether its car is the registry's player
 * vehicle, and the car then reports the first sound that is active and enabled. The camera mount
 * moves itself from the leaning body to the car.
 */
#include <gtest/gtest.h>

#include "camera/Kinemo_HoodCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEngineSound.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "scenarios/ParkedCar.h"
#include "support/EngineTest.h"
#include "vehicle/MultiplayerEngineSound.h"

using engine::GameObject;
using engine::vehicle::VehicleEngineSound;

namespace {

class EngineSoundRigTest : public test::EngineTest {
 protected:
  // Makes a child of the car with its own sound component. The order of the calls matters, since
  // the car looks for the first usable sound.
  static GameObject* Rig(engine::vehicle::VehicleController* car, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(car->transform(), false);
    go->AddComponent<VehicleEngineSound>();
    return go;
  }
};

TEST_F(EngineSoundRigTest, ThePlayersCarSoundsItsOwnRigAndOtherCarsTheOpponentsOne) {
  auto* registry = engine::vehicle::VehicleRegistry::GetOrCreate();
  struct Case {
    bool player;
    const char* heard;
  } cases[] = {{true, "Player Sound"}, {false, "Opponent Sound"}};
  for (const Case& c : cases) {
    auto* car = test::ParkedCar();
    auto* pick = car->gameObject()->AddComponent<MultiplayerEngineSound>();
    pick->player = Rig(car, "Player Sound");
    pick->opponent = Rig(car, "Opponent Sound");
    // Both rigs are in place before the step that makes the choice. With no player vehicle in the
    // registry the car counts as an opponent, so null takes the second path.
    registry->activePlayerVehicle = c.player ? car : nullptr;
    harness.Step();
    EXPECT_EQ(pick->player->activeSelf(), c.player);
    EXPECT_EQ(pick->opponent->activeSelf(), !c.player);
    // Stops here if no sound is found, since the next line reads through the pointer.
    ASSERT_NE(car->EngineSoundComponent(), nullptr);
    EXPECT_EQ(car->EngineSoundComponent()->gameObject()->name(), c.heard);
  }
}

// A sound drops out in two ways: by its own component being disabled, as with A, or by its object
// being inactive, as with B. With both out the car reports null and does not fall back to a silent
// one.
TEST_F(EngineSoundRigTest, TheEngineSoundIsTheFirstActiveAndEnabledOne) {
  auto* car = test::ParkedCar();
  EXPECT_EQ(car->EngineSoundComponent(), nullptr);
  GameObject* a = Rig(car, "A");
  GameObject* b = Rig(car, "B");
  EXPECT_EQ(car->EngineSoundComponent()->gameObject(), a);
  a->GetComponent<VehicleEngineSound>()->SetEnabled(false);
  EXPECT_EQ(car->EngineSoundComponent()->gameObject(), b);
  b->SetActive(false);
  EXPECT_EQ(car->EngineSoundComponent(), nullptr);
}

TEST_F(EngineSoundRigTest, TheHoodMountHangsStraightOnTheCar) {
  auto* car = test::ParkedCar();
  GameObject* body = GameObject::Create("Body");
  body->transform()->SetParent(car->transform(), false);
  // The body leans by 3 degrees, which shifts a mount 1.2 above it by about 0.06 to the side. The
  // mount has to keep that world position but lose the lean, so its view does not roll with the
  // body.
  body->transform()->SetLocalEulerAngles({0, 0, 3});
  GameObject* mount = GameObject::Create("Hood");
  mount->transform()->SetParent(body->transform(), false);
  mount->transform()->SetLocalPosition({0, 1.2f, 0.4f});
  engine::Vector3 at = mount->transform()->position();
  // The new parent is set while the component is being added; no step is run before the checks.
  mount->AddComponent<Kinemo_HoodCamera>();
  EXPECT_EQ(mount->transform()->parent(), car->transform());
  EXPECT_EQ(mount->transform()->position(), at);
  EXPECT_EQ(mount->transform()->localRotation(), engine::Quaternion::identity());
}

}  // namespace
