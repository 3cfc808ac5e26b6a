/*
 * Checks the crash card, the framed picture of the wreck with a caption that replaces the main
 * view after a crash. The caption's figures and placeholder filling are tested alone, as static
 * functions that need no scene. The other tests build a pivot, a card camera and a canvas by hand,
 * crash a real run and step past the 1.5 s delay before the card shows. They then look at where
 * the pivot and camera ended up, at the render texture shared by camera and image, and at the
 * text.
 */
#include "race/LN_FinishCamera.h"

#include <gtest/gtest.h>

#include "account/PlayerManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "scenarios/TestRace.h"
#include "support/EngineTest.h"

using engine::GameObject;

namespace {

TEST(FinishCameraCaptionTest, MetricAndImperialFigures) {
  struct Case {
    bool imperial;
    const char* speed;
    const char* distance;
  };
  // Speed comes in km/h and distance in km. Metric shows whole km/h and metres, so 12.3456 km
  // becomes 12346. Imperial shows whole mph and miles with two decimals: 163.4 km/h is 101.5 mph,
  // rounded to 102, and the distance is 7.67 miles.
  for (Case c : {Case{false, "163", "12346"}, Case{true, "102", "7.67"}}) {
    auto args = LN_FinishCamera::CaptionArguments(1, "29.12.2026 3:04 AM", 163.4f, 12.3456f, c.imperial);
    EXPECT_EQ(args["Crash"], "00000001");
    EXPECT_EQ(args["Speed"], c.speed);
    EXPECT_EQ(args["Distance"], c.distance);
    EXPECT_EQ(args["Time"], "29.12.2026 3:04 AM");
  }
  // A name with no argument and a brace that never closes are copied through unchanged, so a
  // faulty translation still gives a readable caption.
  EXPECT_EQ(LN_FinishCamera::FillNamed("#{Crash} {Unknown} {", {{"Crash", "7"}}), "#7 {Unknown} {");
}

class FinishCameraTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    auto* main = GameObject::Create("Main Camera");
    main->SetTag("MainCamera");
    mainCamera = main->AddComponent<engine::render::Camera>();
    auto* rig = GameObject::Create("Finish Camera");
    // The rig is inactive until the references and both text entries are set, and the race is made
    // only after it is switched on, so the card is ready before a crash can happen.
    rig->SetActive(false);
    card = rig->AddComponent<LN_FinishCamera>();
    card->origin = GameObject::Create("Pivot")->transform();
    auto* camObject = GameObject::Create("Card Camera");
    camObject->transform()->SetParent(card->origin.get(), false);
    // This local offset is the camera's resting place behind and above the pivot. The obstacle
    // test relies on the same numbers.
    camObject->transform()->SetLocalPosition({0, 3, -6});
    card->cam = camObject->AddComponent<engine::render::Camera>();
    card->camera = camObject;
    camObject->SetActive(false);
    auto* canvas = GameObject::Create("Card");
    card->ui = canvas->AddComponent<engine::Canvas>();
    card->image = canvas->AddComponent<engine::RawImage>();
    card->aspectFitter = canvas->AddComponent<engine::AspectRatioFitter>();
    card->text = GameObject::Create("Caption")->AddComponent<engine::Text>();
    canvas->SetActive(false);
    card->stringNormal = {"Texts", "Crash card"};
    card->stringAmerican = {"Texts", "Crash card imperial"};
    rig->SetActive(true);
    race = racetest::MakeRace(racetest::Mode::OneWay, {0, 0, 500});
    harness.Step();
  }

  engine::render::Camera* mainCamera = nullptr;
  LN_FinishCamera* card = nullptr;
  LN_GamePlayHandler* race = nullptr;
};

TEST_F(FinishCameraTest, CardShowsOneAndAHalfSecondsAfterTheCrash) {
  LN_PlayerHandler* run = race->player.get();
  run->distance = 12.3456f;
  EXPECT_EQ(PlayerManager::Instance()->CrashCount(), 0);
  race->CrashedPlayer(run, {0, 0, 0, 0});
  // The looks at 1.4 s and 1.6 s enclose the delay. Before it the main camera must still be
  // active, and after it the card's camera takes over.
  harness.StepSeconds(1.4f);
  EXPECT_FALSE(card->isActive);
  EXPECT_TRUE(mainCamera->gameObject()->activeSelf());
  harness.StepSeconds(0.2f);
  ASSERT_TRUE(card->isActive);
  EXPECT_TRUE(card->ui->gameObject()->activeSelf());
  EXPECT_FALSE(mainCamera->gameObject()->activeSelf());
  ASSERT_TRUE(card->rt);
  // Camera and image must hold the same texture, or the card would not show what its camera draws.
  EXPECT_EQ(card->cam->targetTexture(), card->rt);
  EXPECT_EQ(card->image->texture(), card->rt);
  EXPECT_FLOAT_EQ(card->aspectFitter->aspectRatio, 2.0f);
  EXPECT_FLOAT_EQ(card->uiMultiplier.x, 1920.0f / 1024.0f);
  EXPECT_NEAR(card->origin->position().z, run->transform()->position().z - 25, 5);  // the wreck still rolls
  const std::string& caption = card->text->text();
  // Searching backwards from position 0 can only match at the very start, so this tests how the
  // caption begins.
  EXPECT_EQ(caption.rfind("Crash #00000001\n", 0), 0u) << caption;
  EXPECT_NE(caption.find(" m"), std::string::npos);
  EXPECT_NE(caption.find("12346"), std::string::npos) << caption;
  // Cuts out the caption's second line, which holds the date and time. The metric form separates
  // the date with dots, so a slash here would mean the imperial form was used.
  std::string time = caption.substr(caption.find('\n') + 1);
  time = time.substr(0, time.find('\n'));
  EXPECT_EQ(time.find('/'), std::string::npos) << time;
  EXPECT_NE(time.find('.'), std::string::npos) << time;
  EXPECT_EQ(PlayerManager::Instance()->CrashCount(), 1);
  // Destroying the card while it is showing has to hand the view back, otherwise the scene would
  // be left without an active main camera.
  engine::Object::Destroy(card->gameObject());
  harness.Step();
  EXPECT_TRUE(mainCamera->gameObject()->activeSelf());
}

TEST_F(FinishCameraTest, BackwardsCarIsFramedFromFurtherBackInImperialUnits) {
  engine::PlayerPrefs::SetInt("Units", 1);
  LN_PlayerHandler* run = race->player.get();
  run->Rigid()->SetVelocity({0, 0, -3});
  race->CrashedPlayer(run, {0, 0, 0, 0});
  // The backward speed is set before the crash, right after it and again just before the card is
  // due, so that neither the impact nor friction has stopped the car when the card picks its
  // framing.
  run->Rigid()->SetVelocity({0, 0, -3});
  harness.StepSeconds(1.45f);
  run->Rigid()->SetVelocity({0, 0, -3});
  harness.StepSeconds(0.1f);
  ASSERT_TRUE(card->isActive);
  // A car moving towards negative z gets its pivot 40 behind it instead of 25.
  EXPECT_NEAR(card->origin->position().z, run->transform()->position().z - 40, 1);
  EXPECT_NE(card->text->text().find(" mi"), std::string::npos) << card->text->text();
}

TEST_F(FinishCameraTest, ObstacleBetweenPivotAndCameraPullsTheCameraIn) {
  auto* wall = GameObject::Create("Wall");
  wall->AddComponent<engine::BoxCollider>()->SetSize({20, 20, 0.5f});
  LN_PlayerHandler* run = race->player.get();
  race->CrashedPlayer(run, {0, 0, 0, 0});
  // The wall goes up only shortly before the card shows, because its place depends on where the
  // car is by then. A pivot at z 475, for example, would put the wall at (475 - 6) / 2 = 234.5.
  harness.StepSeconds(1.4f);
  // The card's target point is the camera's start position relative to the rig (0, 3, -6);
  // the wall stands halfway between the pivot and it.
  float pivotZ = run->transform()->position().z - 25;
  wall->transform()->SetPosition({0, 0, (pivotZ + -6) / 2});
  harness.StepSeconds(0.2f);
  ASSERT_TRUE(card->isActive);
  // It stops on the pivot's side of the wall, `colliderOffset` short of it.
  float wallFace = wall->transform()->position().z + 0.25f;
  EXPECT_GT(card->camera->transform()->position().z, wallFace);
  EXPECT_LT(card->camera->transform()->position().z, wallFace + 1);
}

}  // namespace
