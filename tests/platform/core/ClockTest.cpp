/*
 * Drives the player loop by hand, one harness step per frame, and checks the clocks, the order of
 * stages and the pause and quit notices. A probe component records what the clocks show from
 * inside its own callbacks, since they read differently in a fixed step than in a frame update.
 * Other tests write to a journal from loop callbacks, so the order of its entries is the order of
 * execution. Time values add up from step to step within a test, so later expectations depend on
 * earlier steps.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace {

class DeltaProbe : public engine::MonoBehaviour {
 public:
  // The clocks are sampled here, during the step, because once the frame is over they show frame
  // values again.
  void FixedUpdate() override {
    fixedDeltas.push_back(engine::Time::deltaTime());
    fixedUnscaledDeltas.push_back(engine::Time::unscaledDeltaTime());
    fixedUnscaledTimes.push_back(engine::Time::unscaledTime());
  }
  void Update() override { deltas.push_back(engine::Time::deltaTime()); }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  void OnApplicationQuit() override { ++quits; }
  std::vector<float> fixedDeltas, fixedUnscaledDeltas, fixedUnscaledTimes, deltas;
  std::vector<bool> pauses;
  int quits = 0;
};

using ClockTest = test::EngineTest;

TEST_F(ClockTest, ScaledUnscaledAndFixedTime) {
  auto* probe = engine::GameObject::Create("p")->AddComponent<DeltaProbe>();
  engine::Time::SetTimeScale(0.5f);
  // At half speed 0.1 s of real time is 0.05 s of game time: two fixed steps of 0.02 s run and
  // 0.01 s is carried to a later frame.
  harness.Step(0.1f);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.1f);
  EXPECT_EQ(probe->fixedDeltas, (std::vector<float>{0.02f, 0.02f})) << "inside a fixed step, delta is the fixed delta";
  EXPECT_EQ(probe->deltas, (std::vector<float>{0.05f}));
  // A fixed step is 0.02 s of game time, which at half speed took 0.04 s of unscaled time.
  ASSERT_EQ(probe->fixedUnscaledDeltas.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(probe->fixedUnscaledDeltas[i], 0.04f);
    EXPECT_FLOAT_EQ(probe->fixedUnscaledTimes[i], 0.04f * (i + 1));
  }

  engine::Time::SetTimeScale(0);
  // With the scale at zero, game time stays at 0.05 s while the unscaled clocks go on to 0.2 s,
  // and the frame is still counted.
  harness.Step(0.1f);
  EXPECT_FLOAT_EQ(engine::Time::time(), 0.05f);
  EXPECT_FLOAT_EQ(engine::Time::unscaledTime(), 0.2f);
  EXPECT_FLOAT_EQ(engine::Time::realtimeSinceStartup(), 0.2f);
  EXPECT_EQ(engine::Time::frameCount(), 2);

  engine::Time::SetTimeScale(1);
  harness.Step(5.0f);  // a long hitch is cut to the maximum delta
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 3.0f);
  // 0.01 s left over from the first frame plus the cut 1/3 s make 17 more steps.
  EXPECT_EQ(probe->fixedDeltas.size(), 2u + 17u);
}

TEST_F(ClockTest, StagesRunInFrameOrderAndQueuedWorkWaitsOneOccurrence) {
  std::vector<std::string> journal;
  using engine::LoopStage;
  for (auto [stage, name] : {std::pair{LoopStage::EarlyUpdate, "early"}, {LoopStage::Physics, "physics"},
                             {LoopStage::Update, "update"}, {LoopStage::EndOfFrame, "end"}}) {
    engine::PlayerLoop::AddCallback(stage, [&journal, n = std::string(name)] { journal.push_back(n); });
  }
  // Queued work runs once, after the stage's standing callbacks. The piece queued from inside it
  // must wait for the next Update; run in the same pass, work that queues itself again would never
  // let the frame end.
  engine::PlayerLoop::Enqueue(LoopStage::Update, [&] {
    journal.push_back("once");
    engine::PlayerLoop::Enqueue(LoopStage::Update, [&] { journal.push_back("next"); });
  });
  harness.Step(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"early", "physics", "update", "once", "end"}));
  journal.clear();
  // A frame of zero length gathers no fixed time, so the physics stage is absent from the journal
  // while the other stages still run.
  harness.Step(0.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"early", "update", "next", "end"}));
}

TEST_F(ClockTest, PauseAndQuitNoticesReachComponentsAndListeners) {
  auto* probe = engine::GameObject::Create("p")->AddComponent<DeltaProbe>();
  int quitListener = 0;
  engine::Application::AddQuitListener([&] { ++quitListener; });
  engine::Application::NotifyPause(true);
  engine::Application::NotifyPause(false);
  engine::Application::Quit(3);
  EXPECT_TRUE(engine::Application::quitRequested());
  engine::Application::NotifyQuit();
  // The second notice must change nothing: the component and the listener have each heard of the
  // quit once.
  engine::Application::NotifyQuit();
  EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(probe->quits, 1);
  EXPECT_EQ(quitListener, 1);
  EXPECT_EQ(engine::Application::exitCode(), 3);
}

}  // namespace

namespace {

TEST_F(ClockTest, CallbacksAddedOrRemovedDuringAStageApplyFromItsNextRun) {
  std::vector<std::string> journal;
  // Holds 0 until the second callback exists, then its id, then -1 once removed. Frame one adds
  // it, in frame two it runs and is then removed, and in frame three removing the id -1 must do no
  // harm.
  int second = 0;
  engine::PlayerLoop::AddCallback(engine::LoopStage::Update, [&] {
    journal.push_back("first");
    if (second != 0) {
      engine::PlayerLoop::RemoveCallback(second);
      second = -1;
    } else {
      // Many additions at once: the list being walked must not move under the running callback.
      for (int i = 0; i < 64; ++i)
        engine::PlayerLoop::AddCallback(engine::LoopStage::Update, [] {}, 1);
      second = engine::PlayerLoop::AddCallback(engine::LoopStage::Update, [&] { journal.push_back("second"); }, -1);
    }
  });
  harness.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
  journal.clear();
  harness.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"second", "first"})) << "order -1 runs before order 0";
  journal.clear();
  harness.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
}

}  // namespace

TEST_F(ClockTest, TimeSinceLevelLoadRestartsWithEverySingleSceneLoad) {
  engine::SceneManager::RegisterScene("A", [](engine::Scene) {});
  engine::SceneManager::RegisterScene("B", [](engine::Scene) {});
  engine::SceneManager::SetBuildList({"A", "B"});
  harness.Step(0.25f);
  EXPECT_FLOAT_EQ(engine::Time::timeSinceLevelLoad(), 0.25f);
  // A single load restarts the count, so the 0.25 s already passed is dropped and the next step
  // shows 0.1 s.
  engine::SceneManager::LoadSceneNow(0);
  harness.Step(0.1f);
  EXPECT_FLOAT_EQ(engine::Time::timeSinceLevelLoad(), 0.1f);
  engine::SceneManager::LoadSceneNow(1, engine::LoadSceneMode::Additive);  // an added scene keeps the count
  harness.Step(0.1f);
  EXPECT_FLOAT_EQ(engine::Time::timeSinceLevelLoad(), 0.2f);
}
