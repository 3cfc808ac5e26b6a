/*
 * Runs the 0-100 timer and its on-screen plate against a car whose speed the tests dictate. Drive
 * sets speed and throttle and steps physics time; ZeroTo100Calculator watches the registry's
 * player car and raises started, completed and aborted, which the fixture collects in events. The
 * display tests reuse that setup and follow the plate through its states. A run begins from rest,
 * so the tests hold the car still before they accelerate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "support/EngineTest.h"
#include "vehicle/ZeroTo100Calculator.h"
#include "vehicle/ZeroTo100Display.h"

using engine::GameObject;
using engine::Vector2;
using State = ZeroTo100Display::State;

namespace {

// A player car whose speed the test sets, and the timer watching it.
class ZeroTo100Test : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    registry = engine::vehicle::VehicleRegistry::GetOrCreate();
    car = Car();
    registry->activePlayerVehicle = car;
  }
  engine::vehicle::VehicleController* Car() {
    GameObject* go = GameObject::Create("Car");
    // Without gravity the car does not fall, and with the controller disabled below nothing but
    // Drive is meant to set its motion and throttle.
    go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* c = go->AddComponent<engine::vehicle::VehicleController>();
    c->SetEnabled(false);
    c->isPlayerVehicle = true;
    return c;
  }
  ZeroTo100Calculator* Calculator() {
    auto* calc = GameObject::Create("Timer")->AddComponent<ZeroTo100Calculator>();
    // All three handlers append to one list, so a test checks the order of the events as well as
    // their number.
    calc->RunStarted.AddHandler([this] { events.push_back("started"); });
    calc->RunCompleted.AddHandler([this](float s) { events.push_back("completed " + std::to_string(s)); });
    calc->RunAborted.AddHandler([this] { events.push_back("aborted"); });
    return calc;
  }
  // Sets the velocity once and lets the body coast; 100 km/h becomes 27.8 m/s along z. The margin
  // of 1e-4 keeps rounding in the summed fixed time from costing an extra physics step.
  void Drive(float kmh, float throttle, float seconds) {
    car->Rigid()->SetVelocity({0, 0, kmh / 3.6f});
    car->throttleInput_V = throttle;
    float until = engine::Time::fixedTime() + seconds;
    harness.StepUntil([&] { return engine::Time::fixedTime() >= until - 1e-4f; });
  }

  engine::vehicle::VehicleRegistry* registry = nullptr;
  engine::vehicle::VehicleController* car = nullptr;
  std::vector<std::string> events;
};

TEST_F(ZeroTo100Test, TheCalculatorTimesThePlayerCarAndLogsTheResult) {
  // 60 mph is about 96.6 km/h, so 97 finishes the second run although it would fall short of 100
  // km/h.
  struct Case {
    int units;
    float finalKmh;
    const char* log;
  } cases[] = {{0, 100, "0-100 km/h acceleration time: "}, {1, 97, "0-60 mph acceleration time: "}};
  for (const Case& c : cases) {
    engine::PlayerPrefs::SetInt("Units", c.units);
    ZeroTo100Calculator* calc = Calculator();
    Drive(0, 0, 0.2f);
    Drive(30, 1, 1);
    ASSERT_TRUE(calc->IsRunning()) << c.units;
    EXPECT_GT(calc->Elapsed(), 0.9f);
    Drive(c.finalKmh, 1, 0.1f);
    EXPECT_FALSE(calc->IsRunning());
    EXPECT_TRUE(log().Contains(c.log)) << c.units;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "started");
    EXPECT_EQ(events[1].rfind("completed 1.", 0), 0u) << events[1];
    events.clear();
    // The old timer has to go before the next pass, or its handlers would add a second set of
    // events. The short drive at speed 0 then brings the car back to rest.
    GameObject::Destroy(calc->gameObject());
    Drive(0, 0, 0.1f);
  }
}

TEST_F(ZeroTo100Test, ARunEndsAbortedWhenThePlayerCarChangesOrTheTimerStops) {
  ZeroTo100Calculator* calc = Calculator();
  Drive(0, 0, 0.2f);
  Drive(20, 1, 0.2f);
  // Drive keeps moving the first car, so the abort comes from the change of player car and not
  // from a loss of speed.
  registry->activePlayerVehicle = Car();
  Drive(20, 1, 0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"started", "aborted"}));
  EXPECT_FALSE(calc->IsRunning());
  EXPECT_EQ(calc->Elapsed(), 0);

  events.clear();
  registry->activePlayerVehicle = car;
  Drive(0, 0, 0.1f);
  Drive(20, 1, 0.1f);
  // Disabling aborts the run immediately; no step is needed before the check.
  calc->SetEnabled(false);
  EXPECT_EQ(events, (std::vector<std::string>{"started", "aborted"}));
  calc->Cancel();
  EXPECT_EQ(events.size(), 2u) << "nothing left to abort";
}

class ZeroTo100DisplayTest : public ZeroTo100Test {
 protected:
  void SetUp() override {
    ZeroTo100Test::SetUp();
    calc = Calculator();
    GameObject* root = GameObject::Create("Canvas");
    auto* rootRect = engine::RectTransform::Ensure(root);
    root->AddComponent<engine::Canvas>();
    rootRect->SetSizeDelta({1000, 500});
    canvasObject = GameObject::Create("Plate");
    panel = engine::RectTransform::Ensure(canvasObject);
    panel->SetParent(root->transform(), false);
    // Anchors and pivot are at the top left, so y = 0 touches the top edge and negative values go
    // down. Hidden at y = 64, the plate of height 60 has its lower edge 4 above the canvas.
    panel->SetAnchorMin({0, 1});
    panel->SetAnchorMax({0, 1});
    panel->SetPivot({0, 1});
    panel->SetSizeDelta({300, 60});
    panel->SetAnchoredPosition({0, -20});
    canvas = canvasObject->AddComponent<engine::Canvas>();
    // The object stays inactive while the display is added and wired, so the component is first
    // enabled with its references in place.
    canvasObject->SetActive(false);
    display = canvasObject->AddComponent<ZeroTo100Display>();
    display->calculator = calc;
    display->canvas = canvas;
    display->plate = panel;
    display->labelText = canvasObject->AddComponent<engine::Text>();
    GameObject* value = GameObject::Create("Value");
    engine::RectTransform::Ensure(value)->SetParent(canvasObject->transform(), false);
    display->valueText = value->AddComponent<engine::Text>();
    canvasObject->SetActive(true);
  }
  float Y() const { return panel->anchoredPosition().y; }

  ZeroTo100Calculator* calc = nullptr;
  GameObject* canvasObject = nullptr;
  engine::RectTransform* panel = nullptr;
  engine::Canvas* canvas = nullptr;
  ZeroTo100Display* display = nullptr;
};

TEST_F(ZeroTo100DisplayTest, APlateSlidesInAfterTheDelayCountsPopsWithTheResultAndLeaves) {
  EXPECT_EQ(display->state(), State::Hidden);
  EXPECT_FALSE(canvas->enabled());
  EXPECT_FLOAT_EQ(Y(), 64) << "hidden just above the top edge";
  display->SetSuffix("s");
  Drive(0, 0, 0.1f);
  // The plate waits before it appears: 0.3 s into the run it is still hidden, and after 0.7 s more
  // it has slid in and counts.
  Drive(10, 1, 0.3f);
  EXPECT_EQ(display->state(), State::Waiting);
  EXPECT_FALSE(canvas->enabled()) << "too early to show";
  Drive(30, 1, 0.7f);
  EXPECT_EQ(display->state(), State::Running);
  EXPECT_TRUE(canvas->enabled());
  // The mspace tag gives the digits equal widths, so the number does not jitter while it counts;
  // the suffix follows outside it at 60 percent size.
  EXPECT_EQ(display->valueText->text().rfind("<mspace=0.28em>", 0), 0u) << display->valueText->text();
  EXPECT_NE(display->valueText->text().find("</mspace> <size=60%>s"), std::string::npos);
  EXPECT_FLOAT_EQ(Y(), -20) << "slid in";

  Drive(100, 1, 0.02f);
  EXPECT_EQ(display->state(), State::Result);
  EXPECT_EQ(display->valueText->color(), display->resultColor);
  EXPECT_EQ(display->valueText->text(), engine::Format("<mspace=0.28em>{0:F2}</mspace> <size=60%>s", calc->Run().Result));
  EXPECT_GT(calc->Run().Result, 0.9f);
  harness.StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1) << "the pop settles";
  Drive(0, 0, 0.5f);  // aborts nothing: a shown result stays
  EXPECT_EQ(display->state(), State::Result);
  // Three more seconds use up the time the result stays on screen, and the 0.4 s after that cover
  // the slide out.
  harness.StepSeconds(3);
  harness.StepSeconds(0.4f);
  EXPECT_EQ(display->state(), State::Hidden);
  EXPECT_FALSE(canvas->enabled());
  EXPECT_FLOAT_EQ(Y(), 64);
}

TEST_F(ZeroTo100DisplayTest, AbortsHideTheCountAndShortRunsStillShowTheirResult) {
  Drive(0, 0, 0.1f);
  Drive(10, 1, 0.2f);
  // From 10 down to 2 is a loss of 8. The plate was still waiting, so it goes straight back to
  // Hidden with nothing to slide out.
  Drive(2, 1, 0.02f);  // lost more than 5 km/h before the plate showed
  EXPECT_EQ(display->state(), State::Hidden);

  Drive(0, 0, 0.1f);
  Drive(30, 1, 0.7f);
  ASSERT_EQ(display->state(), State::Running);
  // Clearing the flag ends the run while the count is visible, so the plate passes through Leaving
  // first.
  car->isPlayerVehicle = false;
  Drive(30, 1, 0.02f);
  EXPECT_EQ(display->state(), State::Leaving);
  harness.StepSeconds(0.4f);
  EXPECT_EQ(display->state(), State::Hidden);

  car->isPlayerVehicle = true;
  Drive(0, 0, 0.1f);
  // 0.2 s is within the delay, so the run finishes while the plate is still waiting and the result
  // brings it in directly.
  Drive(50, 1, 0.2f);
  Drive(120, 1, 0.02f);
  EXPECT_EQ(display->state(), State::Result) << "a short run never showed the count";
  EXPECT_TRUE(canvas->enabled());
  EXPECT_GT(panel->transform()->localScale().x, 1.05f) << "popping";
}

TEST_F(ZeroTo100DisplayTest, ThePlateFitsItsTextsAndKeepsClearOfAnotherPanel) {
  display->labelText->SetFontSize(20);
  display->SetLabel("0-100");  // 5 characters of 10
  display->valueText->SetFontSize(20);
  display->SetSuffix("s");
  // 20 + 50 + 30 + "00.00 s" (7 characters of 10) + 20
  EXPECT_FLOAT_EQ(panel->sizeDelta().x, 190);
  EXPECT_FLOAT_EQ(display->ClearX(), 0) << "nothing to avoid";

  GameObject* other = GameObject::Create("Speed Panel");
  auto* otherRect = engine::RectTransform::Ensure(other);
  // With the same parent, anchors and pivot, the positions of the two panels can be compared
  // directly.
  otherRect->SetParent(panel->parentRect()->transform(), false);
  otherRect->SetAnchorMin({0, 1});
  otherRect->SetAnchorMax({0, 1});
  otherRect->SetPivot({0, 1});
  otherRect->SetSizeDelta({120, 50});
  otherRect->SetAnchoredPosition({0, -40});
  display->keepClearOf = otherRect;
  // The other panel covers y from -40 to -90 and the plate from -20 to -80, so they overlap in
  // height. Its right edge at 120 plus a clearance of 10 gives 130.
  EXPECT_FLOAT_EQ(display->ClearX(), 130) << "right of the other panel by the clearance";
  // Now it starts at -200, well below the plate's lower edge at -80.
  otherRect->SetAnchoredPosition({0, -200});
  EXPECT_FLOAT_EQ(display->ClearX(), 0) << "no overlap in height";
  other->SetActive(false);
  EXPECT_FLOAT_EQ(display->ClearX(), 0);
}

}  // namespace
