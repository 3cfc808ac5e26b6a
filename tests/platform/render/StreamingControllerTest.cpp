/*
 * Drives a streaming controller through frames and simulated seconds to show the three ways
 * preloading ends: the device finishes, the time-out passes, or it is cancelled.
 */
#include "engine/render/StreamingController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

namespace {

using namespace engine::render;

class StreamingControllerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    controller = engine::GameObject::Create("Camera")->AddComponent<StreamingController>();
  }
  StreamingController* controller = nullptr;
};

TEST_F(StreamingControllerTest, PreloadingEndsWhenTheDeviceIsDoneOrAtTheTimeOut) {
  EXPECT_FALSE(controller->IsPreloading());
  controller->SetPreloading(5);
  EXPECT_TRUE(controller->IsPreloading());
  harness.Step();
  EXPECT_FALSE(controller->IsPreloading());

  // Storage that never finishes: only the time-out ends it.
  TextureStreaming::SetPreloadFrames(-1);
  // After 0.25 s the 0.5 s limit is not yet reached; another 0.3 s makes 0.55 s and passes it.
  controller->SetPreloading(0.5f);
  harness.StepSeconds(0.25f);
  EXPECT_TRUE(controller->IsPreloading());
  harness.StepSeconds(0.3f);
  EXPECT_FALSE(controller->IsPreloading());

  // A time-out of 0 means no limit, so with storage still never finishing, only the cancel ends
  // this preload.
  controller->SetPreloading(0);
  harness.StepSeconds(2);
  EXPECT_TRUE(controller->IsPreloading());
  controller->CancelPreloading();
  EXPECT_FALSE(controller->IsPreloading());
}

}  // namespace
