/*
 * Drives simulated keyboard, gamepad and mouse controls through an action asset and checks the
 * values, phases and bindings that result. A test changes a control and steps the harness by a
 * frame; the actions then take up the new state and raise their started, performed and canceled
 * events. Other tests cover lookups that find nothing, binding overrides loaded from JSON, and the
 * older key and axis calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "support/EngineTest.h"

namespace {

using namespace engine::input;

// One steering axis on keys and a stick, one button, one look vector.
constexpr const char* kAsset = R"({"maps": [
  {"name": "Drive", "actions": [
    {"name": "Steer", "bindings": [
      {"id": "steer-keys", "composite": "1DAxis", "parts": [
        {"id": "steer-left", "name": "negative", "path": "<Keyboard>/a"},
        {"id": "steer-right", "name": "positive", "path": "<Keyboard>/d"}]},
      {"id": "steer-stick", "path": "<Gamepad>/leftStick/x"}]},
    {"name": "Horn", "type": "Button", "bindings": [{"id": "horn", "path": "<Keyboard>/h"}]}]},
  {"name": "Look", "actions": [
    {"name": "Look", "control": "Vector2", "bindings": [{"id": "look", "path": "<Mouse>/delta"}]}]}]})";

// Holds one enabled asset with a keyboard and a gamepad. The Steer action's events are recorded in
// phases, so tests can check their order as well as their number.
class InputActionTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    asset = InputActionAsset::FromJson(kAsset, "test");
    ASSERT_TRUE(asset);
    keyboard = InputSystem::AddDevice<Keyboard>();
    pad = InputSystem::AddDevice<Gamepad>();
    steer = asset->FindAction("Drive/Steer");
    // One handler serves all three events and names the phase from the context, not from the event
    // it was added to. It is attached before Enable, so no event is missed.
    for (auto* event : {&steer->started, &steer->performed, &steer->canceled})
      event->AddHandler([this](const CallbackContext& c) {
        phases.push_back(c.phase == InputActionPhase::Started     ? "started"
                         : c.phase == InputActionPhase::Performed ? "performed"
                                                                   : "canceled");
      });
    asset->Enable();
  }

  // Owns the actions: steer points into this asset and is valid only as long as it lives.
  std::unique_ptr<InputActionAsset> asset;
  Keyboard* keyboard = nullptr;
  Gamepad* pad = nullptr;
  InputAction* steer = nullptr;
  std::vector<std::string> phases;
};

// The trace is: d gives +1 with started and performed; the stick at -0.4 is weaker and raises
// nothing; releasing d hands over to the stick, a second performed; centring the stick cancels.
TEST_F(InputActionTest, ActuationStartsPerformsAndCancels) {
  keyboard->SetKey("d", true);
  harness.Step();
  EXPECT_FLOAT_EQ(steer->ReadFloat(), 1);
  EXPECT_TRUE(steer->IsPressed());
  EXPECT_EQ(&steer->activeControl()->device(), keyboard);
  pad->SetControl("leftStick", engine::Vector2(-0.4f, 0));
  harness.Step();  // the keys stay the stronger source
  EXPECT_FLOAT_EQ(steer->ReadFloat(), 1);
  keyboard->SetKey("d", false);
  harness.Step();
  EXPECT_FLOAT_EQ(steer->ReadFloat(), -0.4f);
  EXPECT_EQ(&steer->activeControl()->device(), pad);
  // A deflection of 0.4 is enough to drive the action but not enough to count as pressed.
  EXPECT_FALSE(steer->IsPressed());
  pad->SetControl("leftStick", engine::Vector2());
  harness.Step();
  EXPECT_EQ(steer->activeControl(), nullptr);
  EXPECT_EQ(phases, (std::vector<std::string>{"started", "performed", "performed", "canceled"}));
}

// The parts add up to -1 + 1 = 0, yet the action is still pressed, so a value of zero does not
// mean that no key is down.
TEST_F(InputActionTest, BothKeysOfAnAxisCancelOutButStayPressed) {
  keyboard->SetKey("a", true);
  keyboard->SetKey("d", true);
  harness.Step();
  EXPECT_FLOAT_EQ(steer->ReadFloat(), 0);
  EXPECT_TRUE(steer->IsPressed());
}

TEST_F(InputActionTest, DisablingMidPressCancelsAndSilencesTheAction) {
  keyboard->SetKey("d", true);
  harness.Step();
  asset->Disable();
  EXPECT_FALSE(asset->enabled());
  // The cancel arrives inside Disable, before another frame runs. The key is still held during the
  // next step, but the count stays at three: started, performed, canceled.
  EXPECT_EQ(phases.back(), "canceled");
  harness.Step();
  EXPECT_FLOAT_EQ(steer->ReadFloat(), 0);
  EXPECT_EQ(phases.size(), 3u);
}

TEST_F(InputActionTest, ARemovedDeviceLetsGoOfTheAction) {
  pad->SetControl("leftStick/x", 0.8f);
  harness.Step();
  InputSystem::RemoveDevice(pad);
  // Removing the device cancels at once, without waiting for a step, and leaves no active control
  // pointing at the removed pad.
  EXPECT_EQ(steer->activeControl(), nullptr);
  EXPECT_EQ(phases.back(), "canceled");
  harness.Step();
  EXPECT_FLOAT_EQ(steer->ReadFloat(), 0);
}

TEST_F(InputActionTest, ButtonNoticesAndTwoAxisValues) {
  // A bare action name is enough here; the map prefix, as in "Drive/Steer", is optional.
  InputAction* horn = asset->FindAction("Horn");
  int performed = 0, canceled = 0;
  horn->performed.AddHandler([&](const CallbackContext&) { ++performed; });
  horn->canceled.AddHandler([&](const CallbackContext&) { ++canceled; });
  keyboard->SetKey("h", true);
  // Three frames with the key held still give a single performed notice.
  harness.StepFrames(3);
  keyboard->SetKey("h", false);
  harness.Step();
  EXPECT_EQ(performed, 1);
  EXPECT_EQ(canceled, 1);

  // The mouse joins after the asset was enabled, so bindings must also pick up devices that are
  // added late.
  auto* mouse = InputSystem::AddDevice<Mouse>();
  mouse->SetControl("delta", engine::Vector2(3, -2));
  harness.Step();
  EXPECT_EQ(asset->FindAction("Look/Look")->ReadVector2(), engine::Vector2(3, -2));
}

TEST_F(InputActionTest, LookupsNeverThrow) {
  EXPECT_EQ(asset->FindActionMap("Nope"), nullptr);
  EXPECT_EQ(asset->FindAction("Drive/Nope"), nullptr);
  EXPECT_EQ(asset->FindAction("Nope/Steer"), nullptr);
  // The asset has two maps and Drive has two actions, so index 2 is the first one past the end in
  // both cases.
  EXPECT_EQ(asset->MapAt(2), nullptr);
  EXPECT_EQ(asset->MapAt(-1), nullptr);
  EXPECT_EQ(asset->MapAt(0)->ActionAt(2), nullptr);
  EXPECT_EQ(asset->MapAt(0)->ActionAt(1)->name(), "Horn");
  EXPECT_EQ(InputActionAsset::Load("no such input asset"), nullptr);
  EXPECT_EQ(InputActionAsset::FromJson("{\"maps\": 3}"), nullptr);
}

TEST_F(InputActionTest, OverridesSaveAndLoadWholeOrNotAtAll) {
  std::string text = R"([{"action":"Drive/Steer","id":"steer-right","overridePath":"<Keyboard>/l"}])";
  // Only the positive part of the key pair moves, from d to l.
  ASSERT_TRUE(asset->LoadBindingOverridesFromJson(text));
  keyboard->SetKey("l", true);
  harness.Step();
  EXPECT_FLOAT_EQ(steer->ReadFloat(), 1);

  // A second asset from the same JSON shows that the saved text alone carries the overrides over.
  auto copy = InputActionAsset::FromJson(kAsset);
  ASSERT_TRUE(copy->LoadBindingOverridesFromJson(asset->SaveBindingOverridesAsJson()));
  EXPECT_EQ(copy->SaveBindingOverridesAsJson(), asset->SaveBindingOverridesAsJson());

  // By path when the id is unknown; entries naming nothing are skipped.
  ASSERT_TRUE(copy->LoadBindingOverridesFromJson(
      R"([{"action":"Drive/Horn","path":"<Keyboard>/h","overridePath":"<Keyboard>/j"},
          {"id":"gone","overridePath":"<Keyboard>/k"}])"));
  EXPECT_EQ(copy->FindAction("Horn")->bindings()[0].effectivePath(), "<Keyboard>/j");
  // The composite itself takes index 0 and its parts follow, which puts steer-right at 2. It is
  // back on its own path because a load replaces the whole set of overrides.
  EXPECT_EQ(copy->FindAction("Steer")->bindings()[2].effectivePath(), "<Keyboard>/d") << "earlier overrides removed";

  // The last entry starts with a valid override before the stray 7. Applying entries while still
  // reading them would leave that first one behind.
  const char* malformed[] = {
      "",
      "not json",
      "{}",
      R"([{"id":"steer-right"}])",
      R"([{"id":"steer-right","overridePath":5}])",
      R"([{"overridePath":"<Keyboard>/k"}])",
      R"([{"id":"steer-left","overridePath":"<Keyboard>/j"}, 7])",
  };
  // The asset still carries the steer-right override here, so a failed load that cleared
  // everything would be noticed too.
  std::string before = asset->SaveBindingOverridesAsJson();
  for (const char* bad : malformed) {
    EXPECT_FALSE(asset->LoadBindingOverridesFromJson(bad)) << bad;
    EXPECT_EQ(asset->SaveBindingOverridesAsJson(), before) << bad;
  }
  asset->RemoveAllBindingOverrides();
  EXPECT_EQ(asset->SaveBindingOverridesAsJson(), "[]");
}

TEST_F(InputActionTest, LegacyKeysAndAxes) {
  keyboard->SetKey("i", true);
  harness.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::I));
  EXPECT_TRUE(Input::GetKey(KeyCode::I));
  harness.Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::I)) << "down only on the frame it went down";
  EXPECT_TRUE(Input::GetKey(KeyCode::I));
  // An axis nobody has set reads as zero; after that it returns what SetAxis stored.
  EXPECT_EQ(Input::GetAxis("Kinemo_Throttle"), 0);
  Input::SetAxis("Kinemo_Throttle", 0.5f);
  EXPECT_EQ(Input::GetAxis("Kinemo_Throttle"), 0.5f);
}

}  // namespace
