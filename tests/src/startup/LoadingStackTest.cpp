/*
 * Tests the chain that runs the loaders on one object in turn, moves a progress bar and then opens
 * the next scene. Probe loaders with a chosen outcome write to a shared journal, which shows the
 * phases that ran and their order. Add() attaches the probes first and Run() then adds and wakes
 * the stack, which starts the chain at once, before any frame is stepped.
 */
#include "startup/LoadingStack.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/Task.h"
#include "startup/Loader.h"
#include "src/startup/StartupScenes.h"
#include "support/EngineTest.h"

namespace {

// Shared by the probes so that one list shows the order across loaders; SetUp clears it, or
// entries would leak into the next test.
std::vector<std::string> journal;

/// A loader whose outcome the test picks.
class ProbeLoader : public Loader {
 public:
  std::string id;
  bool required = true;
  bool result = true;
  // At 0 the update never suspends, so the loader completes within the call that started it.
  int waitFrames = 0;
  bool throws = false;
  // A fraction of the bar, so 0.2 gives a target of 20. A negative value means that nothing is
  // reported.
  float report = -1;

  bool RequireSuccess() const override { return required; }
  // The journal entry and the report come before the wait and the throw, so a failing probe has
  // still left both.
  engine::AsyncTask<bool> UpdateProgress() override {
    journal.push_back(id + ".update");
    if (report >= 0) UpdateUI(report, id);
    for (int i = 0; i < waitFrames; ++i) co_await engine::Task::NextFrame();
    if (throws) throw std::runtime_error(id + " broke");
    co_return result;
  }
  engine::AsyncTask<void> EndProgress() override {
    // The base phase is awaited first, so an ".end" entry also means that the base has completed
    // its part.
    co_await Loader::EndProgress();
    journal.push_back(id + ".end");
  }
};

class LoadingStackTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    journal.clear();
    startuptest::RegisterStartScenes();
    engine::SceneManager::LoadSceneNow(0);
    object = engine::GameObject::Create("Loading");
  }
  // The loaders run in the order they are added here.
  ProbeLoader* Add(std::string id, bool required = true, bool result = true) {
    auto* loader = object->AddComponent<ProbeLoader>();
    loader->id = std::move(id);
    loader->required = required;
    loader->result = result;
    return loader;
  }
  /// Adds the stack as a scene would: fields set before it is created.
  LoadingStack* Run(engine::Slider* bar = nullptr) {
    // Deactivated so that nextScene and progressBar are set before the stack wakes and starts the
    // chain.
    object->SetActive(false);
    auto* stack = object->AddComponent<LoadingStack>();
    stack->nextScene = "Menu";
    stack->progressBar = bar;
    object->SetActive(true);
    return stack;
  }
  std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

  engine::GameObject* object = nullptr;
};

TEST_F(LoadingStackTest, RunsLoadersInOrderAndLoadsTheNextScene) {
  Add("a");
  Add("b")->waitFrames = 2;
  auto* skipped = Add("skipped");
  skipped->SetEnabled(false);
  Add("c", false, false);
  Add("d");
  Run();
  // Read before any step: "a" has no wait and finishes inside Run(), and "b" starts right after it
  // and suspends for two frames.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "a.end", "b.update"}));
  // A disabled loader is passed over and never gets tied to the stack.
  EXPECT_EQ(skipped->Stack(), nullptr);
  harness.StepFrames(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "a.end", "b.update", "b.end", "c.update", "c.end",
                                               "d.update", "d.end"}));
  EXPECT_EQ(ActiveScene(), "Menu");
  EXPECT_EQ(log().Count(engine::LogType::Error), 0);
}

TEST_F(LoadingStackTest, NoLoadersLoadsTheNextSceneInTheFirstFrame) {
  Add("off")->SetEnabled(false);
  Run();
  harness.Step();
  EXPECT_EQ(ActiveScene(), "Menu");
}

TEST_F(LoadingStackTest, RequiredFailureEndsAfterItsEndingPhase) {
  Add("optional", false, false);
  auto* failing = Add("required", true, false);
  Add("later");
  auto* stack = Run();
  harness.StepFrames(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"optional.update", "optional.end", "required.update", "required.end"}));
  EXPECT_FALSE(failing->Active());
  EXPECT_TRUE(stack->failed());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "ProbeLoader failed"));
  // The single error belongs to the required loader, so the optional one that returned false
  // before it logged none.
  EXPECT_EQ(log().Count(engine::LogType::Error), 1);
  EXPECT_EQ(ActiveScene(), "Start");
}

TEST_F(LoadingStackTest, OptionalExceptionIsLoggedAndTheChainGoesOn) {
  auto* broken = Add("broken", false);
  broken->throws = true;
  broken->waitFrames = 1;
  Add("after")->waitFrames = 1;
  Run();
  // This one frame covers the end of the wait, the throw, the ending phase of "broken" and the
  // start of "after", which then waits a frame of its own.
  harness.Step();
  EXPECT_TRUE(log().Contains(engine::LogType::Exception, "broken broke"));
  EXPECT_EQ(journal, (std::vector<std::string>{"broken.update", "broken.end", "after.update"}));
  EXPECT_FALSE(broken->Active()) << "its ending phase ran";
  harness.StepFrames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"broken.update", "broken.end", "after.update", "after.end"}));
  EXPECT_EQ(ActiveScene(), "Menu");
}

TEST_F(LoadingStackTest, RequiredExceptionEndsTheChain) {
  auto* broken = Add("broken", true);
  broken->throws = true;
  Add("after");
  Run();
  harness.StepFrames(3);
  EXPECT_TRUE(log().Contains("broken broke"));
  // Unlike a returned false, an exception in a required loader skips its ending phase, so there is
  // no "broken.end".
  EXPECT_EQ(journal, (std::vector<std::string>{"broken.update"}));
  EXPECT_EQ(ActiveScene(), "Start");
}

TEST_F(LoadingStackTest, BarSmoothsForwardAndBackFaster) {
  auto* loader = Add("wait");
  // Longer than the 192 steps below, so the chain stays on this loader and the scene with the bar
  // remains open.
  loader->waitFrames = 1000;
  loader->report = 0.2f;
  auto* stack = Run();
  EXPECT_EQ(stack->targetProgress(), 20.0f);
  // The test repeats the smoothing itself and compares exactly, so target, smoothing time and
  // frame delta must equal the stack's. The velocity carries over into the backward phase;
  // resetting it there would make the two values drift apart.
  float value = 0, velocity = 0;
  const float dt = harness.delta();
  for (int i = 0; i < 120; ++i) {
    harness.Step();
    value = engine::Mathf::SmoothDamp(value, 20.0f, velocity, 0.25f, engine::Mathf::Infinity, dt);
    ASSERT_EQ(stack->barValue(), value) << i;
  }
  EXPECT_NEAR(stack->barValue(), 20.0f, 0.01f);

  stack->UpdateUI(0.0f, "back");
  for (int i = 0; i < 72; ++i) {
    harness.Step();
    // Going back uses a smoothing time of 0.15 instead of 0.25, so 72 frames suffice where the way
    // forward took 120.
    value = engine::Mathf::SmoothDamp(value, 0.0f, velocity, 0.15f, engine::Mathf::Infinity, dt);
    ASSERT_EQ(stack->barValue(), value) << i;
  }
  EXPECT_NEAR(stack->barValue(), 0.0f, 0.01f);
}

TEST_F(LoadingStackTest, ProgressAboveOneIsLimitedByTheSlidersRange) {
  auto* loader = Add("wait");
  loader->waitFrames = 1000;
  loader->report = 1.5f;
  auto* slider = engine::GameObject::Create("Bar")->AddComponent<engine::Slider>();
  slider->SetMaxValue(100);
  auto* stack = Run(slider);
  harness.StepFrames(120);
  // The stack keeps the raw target, 1.5 * 100 = 150; the slider's maximum of 100 is what stops the
  // bar.
  EXPECT_EQ(stack->targetProgress(), 150.0f);
  EXPECT_EQ(slider->value(), 100.0f);
}

}  // namespace
