/*
 * Instantiates the first catalogue car from its single-player and its networked prefab and
 * inspects the wiring of its parts. Most checks are made straight after creation, before a
 * simulation step, so they see what the template sets up and not what a later frame repairs. The
 * checks common to both prefabs come first; the loop then leaves the single-player car and goes on
 * to the parts found on the networked one. A separate test steps the networked car once to see
 * which of its two sound rigs stays active.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/CarTemplates.h"
#include "account/PlayerCars.h"
#include "camera/EngineSoundViewSwitch.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Renderer.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/ExhaustCrackleSound.h"
#include "engine/vehicle/VehicleEngineSound.h"
#include "engine/vehicle/VehicleExhaust.h"
#include "engine/vehicle/VehicleWheel.h"
#include "engine/vehicle/VehicleWheelCamera.h"
#include "support/EngineTest.h"
#include "sync/RespawnCollision.h"
#include "vehicle/Kinemo_Caliper.h"
#include "vehicle/Kinemo_IndicatorSound.h"
#include "vehicle/Kinemo_Light.h"
#include "vehicle/Kinemo_LightBox.h"
#include "vehicle/Kinemo_Lod.h"
#include "vehicle/Kinemo_NmText.h"
#include "vehicle/Kinemo_SpeedDial.h"
#include "vehicle/Kinemo_SpeedText.h"
#include "vehicle/Kinemo_WheelGlow.h"
#include "vehicle/MultiplayerEngineSound.h"

namespace {

class CarTemplatesPartsTest : public test::EngineTest {
 protected:
  // Uses catalogue index 0 for both variants; netplay only selects which prefab is loaded. The
  // instance is returned without stepping the engine, so a test that depends on per-frame logic
  // has to step the harness itself.
  engine::GameObject* Car(bool netplay) {
    auto catalogue = PlayerCars::Instance();
    EXPECT_TRUE(catalogue && !catalogue->cars.empty());
    return engine::Instantiate(*catalogue->LoadCar(0, netplay));
  }
};

// Every car carries its finishing parts, wired to what they work on, and logs nothing about a
// missing reference while it is made.
TEST_F(CarTemplatesPartsTest, BothTemplatesCarryTheCarsFinishingParts) {
  for (bool netplay : {false, true}) {
    // Names the variant in a failure message, since the same assertions run for both prefabs.
    SCOPED_TRACE(netplay ? "networked" : "single-player");
    Restart();
    engine::GameObject* car = Car(netplay);
    ASSERT_NE(car, nullptr);
    // Read immediately after instantiation, so an error logged while the parts are being created
    // fails here, before the individual references are examined.
    EXPECT_EQ(log().Count(engine::LogType::Error), 0);

    auto wheels = car->GetComponentsInChildren<engine::vehicle::VehicleWheel>(true);
    ASSERT_EQ(wheels.size(), 4u);
    for (auto* wheel : wheels) {
      // The glow is searched for below the wheel's model, so the model has to exist before it is
      // followed.
      ASSERT_TRUE(wheel->wheelModel);
      auto* glow = wheel->wheelModel->gameObject()->GetComponentInChildren<Kinemo_WheelGlow>(true);
      ASSERT_NE(glow, nullptr) << "a glowing disc in the wheel's model";
      EXPECT_TRUE(glow->materialInstance()) << "its own copy of the disc material";
    }
    auto calipers = car->GetComponentsInChildren<Kinemo_Caliper>(true);
    ASSERT_EQ(calipers.size(), 4u);
    // The count alone would accept a caliper tied to no wheel, so the reference is checked one by
    // one.
    for (auto* caliper : calipers) EXPECT_TRUE(caliper->wheelCollider);

    auto lamps = car->GetComponentsInChildren<Kinemo_Light>(true);
    ASSERT_FALSE(lamps.empty());
    for (auto* lamp : lamps) {
      EXPECT_NE(lamp->GetComponent<engine::render::LensFlare>(), nullptr) << lamp->name();
      // The renderer must exist before the next check looks on its object for the light box. The
      // flare, in contrast, sits on the lamp's own object.
      ASSERT_TRUE(lamp->emissiveRenderer) << lamp->name();
      EXPECT_NE(lamp->emissiveRenderer->GetComponent<Kinemo_LightBox>(), nullptr) << lamp->name();
    }

    auto* relay = car->GetComponentInChildren<Kinemo_IndicatorSound>(true);
    ASSERT_NE(relay, nullptr);
    EXPECT_TRUE(relay->source && relay->onClip && relay->offClip);
    EXPECT_NE(car->GetComponentInChildren<engine::vehicle::VehicleWheelCamera>(true), nullptr);
    // Two dials are expected, while the speed and torque texts need only be present.
    EXPECT_EQ(car->GetComponentsInChildren<Kinemo_SpeedDial>(true).size(), 2u);
    EXPECT_NE(car->GetComponentInChildren<Kinemo_SpeedText>(true), nullptr);
    EXPECT_NE(car->GetComponentInChildren<Kinemo_NmText>(true), nullptr);
    auto* lod = car->GetComponent<Kinemo_Lod>();
    ASSERT_NE(lod, nullptr);
    EXPECT_TRUE(lod->driver) << "the driver it stops animating far away";
    EXPECT_EQ(lod->wheelColliders.size(), 4u);
    EXPECT_TRUE(lod->lights && lod->stability && lod->aeroDynamics);

    // Only a room's car has the respawn protection and the opponent's engine sound.
    auto* respawn = car->GetComponent<RespawnCollision>();
    auto* sounds = car->GetComponent<MultiplayerEngineSound>();
    auto* outlet = car->GetComponentInChildren<engine::vehicle::VehicleExhaust>(true);
    // Needed in both variants: the single-player car must leave the outlet's opponent crackle
    // empty, and the networked car must have it filled.
    ASSERT_NE(outlet, nullptr);
    if (!netplay) {
      EXPECT_EQ(respawn, nullptr);
      EXPECT_EQ(sounds, nullptr);
      EXPECT_FALSE(outlet->mufflerCrackleOpponent);
      // The rest of the loop body dereferences parts that the single-player car has just been
      // shown not to have.
      continue;
    }
    ASSERT_NE(respawn, nullptr);
    // Compared by address, so a rigidbody found elsewhere in the hierarchy would not do: it has to
    // be the one on the car's root object.
    EXPECT_EQ(respawn->_rb.get(), car->GetComponent<engine::Rigidbody>());
    ASSERT_NE(sounds, nullptr);
    ASSERT_TRUE(sounds->player && sounds->opponent);
    EXPECT_NE(sounds->opponent->GetComponent<engine::vehicle::VehicleEngineSound>(), nullptr);
    // The outlet must point at the very crackle component on the opponent rig, not at another one
    // of the same type.
    EXPECT_EQ(outlet->mufflerCrackleOpponent.get(), sounds->opponent->GetComponent<engine::vehicle::ExhaustCrackleSound>());
    auto* view = car->GetComponent<EngineSoundViewSwitch>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->exterior->transform()->IsChildOf(sounds->player->transform()))
        << "the player's rig holds both of the hood view's sounds";
  }
}

// A room's car that is not the player's sounds through the opponent's rig.
TEST_F(CarTemplatesPartsTest, AnotherPlayersCarSoundsThroughTheOpponentsRig) {
  engine::GameObject* car = Car(true);
  // The rigs are checked after one step, once the components have had a frame in which to run.
  harness.Step();
  auto* sounds = car->GetComponent<MultiplayerEngineSound>();
  ASSERT_NE(sounds, nullptr);
  EXPECT_FALSE(sounds->player->activeSelf());
  EXPECT_TRUE(sounds->opponent->activeSelf());
}

}  // namespace
