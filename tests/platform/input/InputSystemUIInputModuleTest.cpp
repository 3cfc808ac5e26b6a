/*
 * Checks that key presses bound to the Submit and Cancel actions reach the selected UI object. The
 * module sits on the same object as the event system and takes its actions from the asset it is
 * given; a press then travels from the keyboard through the action to the button's click or the
 * cancel handler. Without a selection, or with the module disabled, a press has no effect.
 */
#include "engine/input/InputSystemUIInputModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "support/EngineTest.h"

namespace {

using namespace engine::input;

constexpr const char* kAsset = R"({"maps": [{"name": "UI", "actions": [
  {"name": "Submit", "type": "Button", "bindings": [{"id": "submit", "path": "<Keyboard>/enter"}]},
  {"name": "Cancel", "type": "Button", "bindings": [{"id": "cancel", "path": "<Keyboard>/escape"}]}]}]})";

// Sits beside the button on the target object, so selecting that object makes it the receiver of
// cancel events.
class CancelLog : public engine::MonoBehaviour, public engine::ICancelHandler {
 public:
  void OnCancel(engine::BaseEventData&) override { ++cancels; }
  int cancels = 0;
};

class InputSystemUIInputModuleTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    asset = InputActionAsset::FromJson(kAsset, "test");
    ASSERT_TRUE(asset);
    keyboard = InputSystem::AddDevice<Keyboard>();
    engine::GameObject* go = engine::GameObject::Create("EventSystem");
    events = go->AddComponent<engine::EventSystem>();
    module = go->AddComponent<InputSystemUIInputModule>();
    // The tests never enable the asset themselves; handing it to the module is enough for its
    // actions to respond. The module gets a plain pointer, and the fixture keeps ownership.
    module->SetActionsAsset(asset.get());
    engine::GameObject* target = engine::GameObject::Create("Target");
    button = target->AddComponent<engine::Button>();
    button->onClick.AddHandler([this] { ++clicks; });
    cancelLog = target->AddComponent<CancelLog>();
  }

  // Press and release each get their own frame. Without the second step a following press would
  // not be seen as a new one.
  void Tap(const char* key) {
    keyboard->SetControl(key, 1.0f);
    harness.Step();
    keyboard->SetControl(key, 0.0f);
    harness.Step();
  }

  std::unique_ptr<InputActionAsset> asset;
  Keyboard* keyboard = nullptr;
  engine::EventSystem* events = nullptr;
  InputSystemUIInputModule* module = nullptr;
  engine::Button* button = nullptr;
  CancelLog* cancelLog = nullptr;
  int clicks = 0;
};

TEST_F(InputSystemUIInputModuleTest, SubmitAndCancelReachTheSelectedObjectOncePerPress) {
  Tap("enter");
  EXPECT_EQ(clicks, 0);  // nothing selected

  // From here on the target stays selected, so the unchanged count at the end is due to the
  // disabled module alone.
  events->SetSelectedGameObject(button->gameObject());
  keyboard->SetControl("enter", 1.0f);
  harness.Step();
  EXPECT_EQ(clicks, 1);
  // The click belongs to the moment of pressing: three more frames with the key down must not
  // repeat it.
  harness.StepFrames(3);  // held, not pressed again
  EXPECT_EQ(clicks, 1);
  keyboard->SetControl("enter", 0.0f);
  harness.Step();
  Tap("escape");
  EXPECT_EQ(cancelLog->cancels, 1);

  module->SetEnabled(false);
  Tap("enter");
  EXPECT_EQ(clicks, 1);
}

}  // namespace
