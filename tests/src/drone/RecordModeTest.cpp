/*
 * Checks the static record flag, its change event and the scene components that react to it.
 * SetMode stores the flag and raises OnChange on a real change; canvases, objects and the record
 * button listen and show, hide or scale themselves. The drone flag lives beside the record flag
 * but raises nothing and must not affect the reactors.
 */
#include "drone/RecordMode.h"

#include "drone/RecordCanvas.h"
#include "drone/RecordModeButton.h"
#include "drone/RecordTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "support/EngineTest.h"

namespace {

class RecordModeTest : public test::EngineTest {};

TEST_F(RecordModeTest, OnChangeIsRaisedOnlyWhenTheRecordFlagChanges) {
  int changes = 0;
  RecordMode::OnChange.AddHandler([&] { ++changes; });
  RecordMode::SetMode(true);
  // Repeating the current value is not a change, so the two calls count as one.
  RecordMode::SetMode(true);
  EXPECT_TRUE(RecordMode::IsRecording());
  EXPECT_EQ(changes, 1);
  RecordMode::IsDroneEnabled = true;
  EXPECT_EQ(changes, 1) << "the drone flag raises nothing";
  RecordMode::SetMode(false);
  EXPECT_EQ(changes, 2);
}

TEST_F(RecordModeTest, ARestartBeginsWithBothFlagsOff) {
  RecordMode::SetMode(true);
  RecordMode::IsDroneEnabled = true;
  // Both flags are static and belong to no scene object, so the restart itself has to put them
  // back.
  Restart();
  EXPECT_FALSE(RecordMode::IsRecording());
  EXPECT_FALSE(RecordMode::IsDroneEnabled);
}

// An ordinary and a record-only canvas and object, and the record button, through a shot and back.
TEST_F(RecordModeTest, TheSceneReactorsFollowTheRecordFlagOnly) {
  auto canvas = [](bool record) {
    auto* reactor = engine::GameObject::Create("Canvas")->AddComponent<RecordCanvas>();
    // Switched off while its fields are filled in, so that switching it on again lets the reactor
    // start with the right kind and target.
    reactor->gameObject()->SetActive(false);
    reactor->isRecordObject = record;
    reactor->target = reactor->gameObject()->AddComponent<engine::CanvasGroup>();
    reactor->gameObject()->SetActive(true);
    return reactor;
  };
  auto object = [](bool record) {
    auto* reactor = engine::GameObject::Create("Holder")->AddComponent<RecordTarget>();
    reactor->isRecordObject = record;
    reactor->target = engine::GameObject::Create("Target");
    // The component was enabled before it had a target, so it is turned off and on to make it
    // apply the current flag to the target.
    reactor->SetEnabled(false);
    reactor->SetEnabled(true);
    return reactor;
  };
  RecordCanvas* ordinaryCanvas = canvas(false);
  RecordCanvas* recordCanvas = canvas(true);
  RecordTarget* ordinaryObject = object(false);
  RecordTarget* recordObject = object(true);
  engine::GameObject* buttonObject = engine::GameObject::Create("Record Button");
  buttonObject->SetActive(false);
  buttonObject->transform()->SetLocalScale({0.5f, 0.5f, 1});
  buttonObject->AddComponent<RecordModeButton>();
  buttonObject->SetActive(true);

  auto expect = [&](bool recording) {
    EXPECT_FLOAT_EQ(ordinaryCanvas->target->alpha(), recording ? 0 : 1);
    EXPECT_FLOAT_EQ(recordCanvas->target->alpha(), recording ? 1 : 0);
    EXPECT_EQ(ordinaryObject->target->activeSelf(), !recording);
    EXPECT_EQ(recordObject->target->activeSelf(), recording);
    // Recording scales the button by 4 on all axes: 0.5 becomes 2 and the z of 1 becomes 4.
    EXPECT_EQ(buttonObject->transform()->localScale(),
              recording ? engine::Vector3(2, 2, 4) : engine::Vector3(0.5f, 0.5f, 1));
  };
  expect(false);
  RecordMode::IsDroneEnabled = true;
  // Raised by hand because the drone flag does not raise it. The reactors run again with the drone
  // flag on and must still show the ordinary state.
  RecordMode::OnChange.Raise();
  expect(false);
  auto* button = engine::GameObject::Create("Record Mode")->AddComponent<RecordMode>();
  button->ChangeMode();
  expect(true);
  button->SetRecordMode(false);
  expect(false);
}

}  // namespace
