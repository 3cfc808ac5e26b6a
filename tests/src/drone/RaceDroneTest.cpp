/*
 * Clicks through a drone built onto a race canvas and checks that the race HUD, the drone canvas
 * and the input mode hand over to one another. SetUp builds a small scene with the race HUD
 * showing. The tests then click objects by path, first the race HUD's Drone button and then
 * buttons on the drone canvas, and read back what is active. Much of the result is shared state,
 * reached through DroneManager, InputModeService, UiNavigationService and RecordMode, so the steps
 * within a test depend on their order.
 */
#include "RaceDrone.h"

#include <string>

#include "drone/DroneManager.h"
#include "engine/core/Debug.h"
#include "drone/RecordMode.h"
#include "drone/UISwitch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "input/InputModeService.h"
#include "input/UiNavigationScope.h"
#include "input/UiNavigationService.h"
#include "race/LN_UIGameplayPanel.h"
#include "support/EngineTest.h"

namespace {

using Corvane::Drone::DroneManager;
using engine::GameObject;

/// A race canvas with the HUD showing, as during a run, and the drone built onto it.
class RaceDroneTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject::Create("Event System")->AddComponent<engine::EventSystem>();
    canvas = GameObject::Create("Race Canvas");
    GameObject* panel = GameObject::Create("Gameplay Panel");
    panel->transform()->SetParent(canvas->transform(), false);
    // The panel stays inactive until its content is assigned, so the HUD component first becomes
    // active with content set rather than null.
    panel->SetActive(false);
    hud = panel->AddComponent<LN_UIGameplayPanel>();
    GameObject* content = GameObject::Create("Content");
    content->transform()->SetParent(panel->transform(), false);
    hud->content = content;
    panel->SetActive(true);
    BuildRaceDrone(canvas);
    // Asks for the HUD and applies the request, because the tests press a button inside content
    // and Press refuses an inactive object. The step then runs one frame before the first click.
    hud->gameplayWantsContent = true;
    hud->RefreshContent();
    harness.Step();
  }
  // Sends a click straight to the object at path below root, with no pointer position or raycast.
  // Returns false when the path is missing or the object is hidden by itself or by a parent, so
  // asserting on the result also proves that the button was showing.
  bool Press(GameObject* root, const char* path) {
    engine::Transform* at = root->transform()->Find(path);
    if (!at || !at->gameObject()->activeInHierarchy()) return false;
    engine::PointerEventData click(nullptr);
    return engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(
        at->gameObject(), [&](engine::IPointerClickHandler& h) { h.OnPointerClick(click); });
  }
  GameObject* DroneCanvas() { return DroneManager::instance()->canvas->gameObject(); }

  GameObject* canvas = nullptr;
  LN_UIGameplayPanel* hud = nullptr;
};

TEST_F(RaceDroneTest, TheRaceHudsButtonFliesTheDroneAndTheHudStepsAside) {
  GameObject* droneButton = hud->content->transform()->Find("Drone")->gameObject();
  ASSERT_TRUE(Press(hud->content.get(), "Drone"));
  ASSERT_TRUE(DroneManager::instance()->Enabled());
  EXPECT_FALSE(hud->content->activeSelf()) << "the drone has control: the race HUD hides";
  EXPECT_TRUE(DroneCanvas()->activeSelf());
  EXPECT_TRUE(DroneCanvas()->transform()->Find("HUD/Camera Panel/Shake Slider")) << "copied from the tilt slider";
  for (const engine::LogEntry& entry : log().Entries())
    EXPECT_EQ(entry.message.find("[Drone]"), std::string::npos) << "the scene wires every drone part: " << entry.message;

  ASSERT_TRUE(Press(DroneCanvas(), "HUD/Drive Car"));
  EXPECT_TRUE(hud->content->activeSelf()) << "the car drives: its HUD is back";
  EXPECT_EQ(GameInput::InputModeService::Current(), GameInput::InputMode::Driving);
  ASSERT_TRUE(Press(hud->content.get(), "Drone")) << "and with it the way back up";
  EXPECT_FALSE(hud->content->activeSelf());
  // One entry means that the trip to the car and back left no extra mode on the stack.
  ASSERT_EQ(GameInput::InputModeService::stack().size(), 1u);
  EXPECT_EQ(GameInput::InputModeService::Current(), GameInput::InputMode::Drone);

  ASSERT_TRUE(Press(DroneCanvas(), "HUD/Exit Drone"));
  EXPECT_FALSE(DroneManager::instance()->Enabled());
  EXPECT_TRUE(hud->content->activeSelf());
  EXPECT_TRUE(droneButton->activeSelf());
  EXPECT_FALSE(DroneCanvas()->activeSelf());
}

TEST_F(RaceDroneTest, ThePadWalksTheDroneHudOnItsOwnAndSetsItsSwitch) {
  ASSERT_TRUE(Press(hud->content.get(), "Drone"));
  GameInput::UiNavigationScope* scope = DroneCanvas()->GetComponent<GameInput::UiNavigationScope>();
  EXPECT_EQ(GameInput::UiNavigationService::Active(), scope);
  ASSERT_TRUE(Press(DroneCanvas(), "HUD/Camera Dock"));
  GameObject* row = DroneCanvas()->transform()->Find("HUD/Camera Panel/Sticks Switch")->gameObject();
  auto* sticks = row->GetComponent<Corvane::Drone::UISwitch>();
  ASSERT_TRUE(sticks && sticks->IsOn());
  GameInput::UiNavigationService::Select(scope, row);
  // The switch takes Left for itself, so the selection must stay on the row. The hidden Zoom Stick
  // below shows that the flip also reached the HUD.
  GameInput::UiNavigationService::Step(engine::MoveDirection::Left);
  EXPECT_FALSE(sticks->IsOn()) << "left turns the switch off rather than moving on";
  EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), row);
  EXPECT_FALSE(DroneCanvas()->transform()->Find("HUD/Sticks/Zoom Stick")->gameObject()->activeSelf());

  ASSERT_TRUE(Press(DroneCanvas(), "HUD/Exit Drone"));
  // A scope still active here would leave the pad navigating a canvas that is no longer shown.
  EXPECT_NE(GameInput::UiNavigationService::Active(), scope);
}

TEST_F(RaceDroneTest, TheRecordButtonClearsTheScreenForThePictureAndBringsItBack) {
  ASSERT_TRUE(Press(hud->content.get(), "Drone"));
  GameObject* record = DroneCanvas()->transform()->Find("Record")->gameObject();
  // Read before the first press, since recording multiplies the scale by 4 and the end of the test
  // expects exactly this value back.
  const engine::Vector3 scale = record->transform()->localScale();
  ASSERT_TRUE(Press(DroneCanvas(), "Record"));
  EXPECT_TRUE(RecordMode::IsRecording());
  EXPECT_FALSE(DroneCanvas()->transform()->Find("HUD")->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(canvas->GetComponent<engine::CanvasGroup>()->alpha(), 0);
  EXPECT_EQ(record->transform()->localScale(), scale * 4);
  // Record sits beside HUD, not under it, so it stays active while HUD is hidden. Under HUD, this
  // second press would return false and the recording could not be ended from the screen.
  ASSERT_TRUE(Press(DroneCanvas(), "Record"));
  EXPECT_FALSE(RecordMode::IsRecording());
  EXPECT_TRUE(DroneCanvas()->transform()->Find("HUD")->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(canvas->GetComponent<engine::CanvasGroup>()->alpha(), 1);
  EXPECT_EQ(record->transform()->localScale(), scale);
}

}  // namespace
