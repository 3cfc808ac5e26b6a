/*
 * Steps coroutines of a component frame by frame and checks when each wait resumes and what ends a
 * routine. StartCoroutine runs a routine up to its first wait before returning, which gives the
 * "@0" entries; later entries come from harness steps. The journal of Runner therefore pins down
 * both order and frame. Where the question is whether a routine was freed, a Counted value is
 * passed into it and its live count is read instead.
 */
#include "engine/tasks/Routine.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "Counted.h"
#include "engine/tasks/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace {

using engine::Routine;
using Journal = std::vector<std::string>;

// Routines note "what@frame" so a test reads which frame each wait resumed in.
class Runner : public engine::MonoBehaviour {
 public:
  Journal journal;
  void Note(const std::string& what) { journal.push_back(what + "@" + std::to_string(engine::Time::frameCount())); }

  Routine Frames(int count) {
    Note("start");
    for (int i = 0; i < count; ++i) {
      co_yield nullptr;
      Note("frame");
    }
  }
  Routine Seconds(float seconds) {
    co_yield engine::WaitForSeconds(seconds);
    Note("game");
  }
  Routine RealSeconds(float seconds) {
    co_yield engine::WaitForSecondsRealtime(seconds);
    Note("real");
  }
  Routine EndOfFrame() {
    co_yield engine::WaitForEndOfFrame();
    Note("end");
  }
  Routine Physics() {
    co_yield engine::WaitForFixedUpdate();
    Note("physics");
  }
  // The predicates read the flag through the pointer at every check, so the caller's variable must
  // outlive the routine.
  Routine Until(bool* flag) {
    engine::WaitUntil until([flag] { return *flag; });
    co_yield until;
    Note("until");
    engine::WaitWhile whileSet([flag] { return *flag; });
    co_yield whileSet;
    Note("while");
  }
  Routine Inner() {
    Note("inner");
    co_yield nullptr;
    Note("inner done");
  }
  Routine Outer() {
    Note("outer");
    co_yield Inner();
    Note("outer done");
  }
  Routine Failing() {
    co_yield nullptr;
    throw std::runtime_error("routine broke");
  }
  Routine OuterOfFailing() {
    co_yield Failing();
    Note("outer after failure");
  }
  // The unnamed parameter is stored in the coroutine frame, so Counted::alive drops only when that
  // frame is destroyed. The loop has no exit, which leaves stopping from outside as the only end.
  Routine Holding(test::Counted) {
    for (;;) {
      co_yield nullptr;
      Note("tick");
    }
  }
  Routine WaitFor(engine::Coroutine other) {
    co_yield other;
    Note("other ended");
  }
  Routine DeactivatesItself() {
    Note("before");
    gameObject()->SetActive(false);
    Note("after");  // runs on to the next wait, as in the engine
    co_yield nullptr;
    Note("never");
  }
  // The exception comes out of the predicate while the wait is being checked, not out of the
  // routine's own body.
  Routine BadPredicate() {
    co_yield engine::WaitUntil([]() -> bool { throw std::runtime_error("bad predicate"); });
    Note("never");
  }
  Routine OuterOfBadPredicate() {
    co_yield BadPredicate();
    Note("outer goes on");
  }
  // The co_return makes this a coroutine although it has no wait, so it ends inside
  // StartCoroutine.
  Routine Immediate() {
    Note("immediate");
    co_return;
  }
};

class RoutineTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The counter is static and shared by all tests in the program, so each test starts it from
    // zero.
    test::Counted::alive = 0;
    runner = engine::GameObject::Create("runner")->AddComponent<Runner>();
  }
  Runner* runner = nullptr;
};

TEST_F(RoutineTest, StartsAtOnceAndAPlainWaitResumesEachFrame) {
  runner->StartCoroutine(runner->Frames(2));
  EXPECT_EQ(runner->journal, Journal{"start@0"});
  // One frame more than the routine has waits, to show that nothing is noted after its end.
  harness.StepFrames(3);
  EXPECT_EQ(runner->journal, (Journal{"start@0", "frame@1", "frame@2"}));
}

class StartsInStart : public Runner {
 public:
  // Start runs during frame 1, so the wait begins in the middle of that frame. It must not resume
  // in the same one, hence "frame@2".
  void Start() override { StartCoroutine(Frames(1)); }
};

TEST_F(RoutineTest, AWaitStartedDuringAFrameResumesInTheNextOne) {
  auto* probe = engine::GameObject::Create("probe")->AddComponent<StartsInStart>();
  harness.StepFrames(2);
  EXPECT_EQ(probe->journal, (Journal{"start@1", "frame@2"}));
}

TEST_F(RoutineTest, WaitsResumeAtTheirPointsOfTheFrame) {
  // At half speed each 0.25 s frame adds 0.125 s of game time: 0.25 s of game time needs 2 frames,
  // and 0.5 s of real time also needs 2. The first frame's 0.125 s already exceeds the 0.02 s
  // physics step, so physics resumes in frame 1, ahead of the end of that frame. The values are
  // exact in binary, so rounding cannot shift a frame.
  harness.SetDelta(0.25f);
  engine::Time::SetTimeScale(0.5f);
  runner->StartCoroutine(runner->Seconds(0.25f));      // game time: 2 frames at half speed
  runner->StartCoroutine(runner->RealSeconds(0.5f));   // real time: 2 frames
  runner->StartCoroutine(runner->EndOfFrame());        // end of the next frame
  runner->StartCoroutine(runner->Physics());           // first step comes when 0.02 s accumulated
  harness.StepFrames(3);
  EXPECT_EQ(runner->journal, (Journal{"physics@1", "end@1", "game@2", "real@2"}));
}

TEST_F(RoutineTest, GameSecondsStopWithTheClockRealSecondsDoNot) {
  // With no game time passing, the game wait gets no nearer its end and no physics step comes due.
  // The real wait needs 0.5 / 0.5 = 1 frame.
  engine::Time::SetTimeScale(0);
  harness.SetDelta(0.5f);
  runner->StartCoroutine(runner->Seconds(0.5f));
  runner->StartCoroutine(runner->RealSeconds(0.5f));
  runner->StartCoroutine(runner->Physics());
  harness.StepFrames(4);
  EXPECT_EQ(runner->journal, Journal{"real@1"});
}

TEST_F(RoutineTest, WaitUntilAndWhileCheckEachFrameAfterUpdate) {
  bool flag = false;
  runner->StartCoroutine(runner->Until(&flag));
  // Frames 1 and 2 see a false flag and frame 3 lets WaitUntil go. WaitWhile then holds through
  // frame 4, where the flag is still set, and ends in frame 5.
  harness.StepFrames(2);
  EXPECT_TRUE(runner->journal.empty());
  flag = true;
  harness.Step();
  EXPECT_EQ(runner->journal, Journal{"until@3"});
  harness.Step();
  flag = false;
  harness.Step();
  EXPECT_EQ(runner->journal, (Journal{"until@3", "while@5"}));
}

TEST_F(RoutineTest, ANestedRoutineRunsAtOnceAndItsParentWaitsForIt) {
  runner->StartCoroutine(runner->Outer());
  EXPECT_EQ(runner->journal, (Journal{"outer@0", "inner@0"}));
  harness.Step();
  // The parent goes on in the same frame in which the inner routine ends, without losing an extra
  // frame.
  EXPECT_EQ(runner->journal, (Journal{"outer@0", "inner@0", "inner done@1", "outer done@1"}));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
  runner->StartCoroutine(runner->OuterOfFailing());
  runner->StartCoroutine(runner->Frames(2));
  harness.StepFrames(2);
  EXPECT_TRUE(log().Contains(engine::LogType::Exception, "routine broke"));
  // The parent of the failed routine resumes as if it had ended normally, and the separate routine
  // keeps its own pace.
  EXPECT_EQ(runner->journal, (Journal{"start@0", "outer after failure@1", "frame@1", "frame@2"}));
}

TEST_F(RoutineTest, AThrowingPredicateEndsItsRoutineOnly) {
  runner->StartCoroutine(runner->OuterOfBadPredicate());
  // No frame has been stepped: the predicate is first checked during StartCoroutine, so the
  // failure and the parent's continuation both happen at frame 0.
  EXPECT_EQ(runner->journal, Journal{"outer goes on@0"});
  EXPECT_TRUE(log().Contains(engine::LogType::Exception, "bad predicate"));
}

// Each case starts an endless routine, applies one action and reads from Counted::alive whether
// the coroutine frame was freed. Disabling the component alone is the one action that leaves the
// routine running.
TEST_F(RoutineTest, StoppingRules) {
  struct Case {
    const char* name;
    void (*act)(Runner*, const engine::Coroutine&);
    bool keepsRunning;
  };
  const Case cases[] = {
      {"disable", [](Runner* r, const engine::Coroutine&) { r->SetEnabled(false); }, true},
      {"disable, then deactivate",
       [](Runner* r, const engine::Coroutine&) {
         // Disabling first must not shield the routine from the later deactivation of its object.
         r->SetEnabled(false);
         r->gameObject()->SetActive(false);
       },
       false},
      {"deactivate", [](Runner* r, const engine::Coroutine&) { r->gameObject()->SetActive(false); }, false},
      {"destroy component", [](Runner* r, const engine::Coroutine&) { engine::Object::Destroy(r); }, false},
      {"destroy object", [](Runner* r, const engine::Coroutine&) { engine::Object::Destroy(r->gameObject()); }, false},
      {"stop by handle", [](Runner* r, const engine::Coroutine& h) { r->StopCoroutine(h); }, false},
      {"stop all", [](Runner* r, const engine::Coroutine&) { r->StopAllCoroutines(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Some actions destroy the object, so the cleanup at the end goes through this Ref and not
    // through a raw pointer.
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(c.name);
    auto* r = go->AddComponent<Runner>();
    engine::Coroutine handle = r->StartCoroutine(r->Holding(test::Counted(1)));
    harness.Step();
    // The temporaries made for the call are gone by now; the one left belongs to the coroutine
    // frame.
    EXPECT_EQ(test::Counted::alive, 1);
    c.act(r, handle);
    harness.StepFrames(2);
    EXPECT_EQ(test::Counted::alive, c.keepsRunning ? 1 : 0);
    // The component is read again only if it survived, since the destroy cases leave r pointing at
    // a destroyed one. One tick before the action and two after it make 3 entries.
    if (c.keepsRunning) {
      EXPECT_EQ(r->journal.size(), 3u);
    }
    // Also frees the routine that kept running, so the next case begins with a count of zero.
    engine::Object::DestroyImmediate(go.get());
    EXPECT_EQ(test::Counted::alive, 0);
  }
}

TEST_F(RoutineTest, ReactivatingDoesNotRestartStoppedRoutines) {
  runner->StartCoroutine(runner->Frames(3));
  runner->gameObject()->SetActive(false);
  // Active again before any frame passes: a routine that was merely paused would note "frame@1"
  // and "frame@2".
  runner->gameObject()->SetActive(true);
  harness.StepFrames(2);
  EXPECT_EQ(runner->journal, Journal{"start@0"});
}

TEST_F(RoutineTest, DeactivatingFromInsideEndsAtTheNextWait) {
  runner->StartCoroutine(runner->DeactivatesItself());
  harness.StepFrames(2);
  // The code after SetActive still runs, as nothing interrupts a routine between waits. The
  // co_yield that follows is where it ends.
  EXPECT_EQ(runner->journal, (Journal{"before@0", "after@0"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFails) {
  runner->gameObject()->SetActive(false);
  engine::Coroutine none = runner->StartCoroutine(runner->Frames(1));
  EXPECT_FALSE(none);
  // The refused routine does not run even its first part, so "start" is missing as well.
  EXPECT_TRUE(runner->journal.empty());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "inactive"));
}

class StartsOnDestroy : public Runner {
 public:
  void OnDestroy() override { started = static_cast<bool>(StartCoroutine(Holding(test::Counted(1)))); }
  // Begins as true, so only a StartCoroutine call that was made and refused can turn it false.
  bool started = true;
};

TEST_F(RoutineTest, StartingOnAComponentBeingDestroyedFails) {
  auto* dying = engine::GameObject::Create("dying")->AddComponent<StartsOnDestroy>();
  // True as well, so the test also fails if the destroyed callback does not run.
  bool started = true;
  // Destroyed callbacks run after OnDestroy, while the component still exists.
  dying->AddDestroyedCallback([&started, dying] { started = dying->started; });
  engine::Object::Destroy(dying);
  harness.StepFrames(2);
  EXPECT_FALSE(started);
  EXPECT_EQ(test::Counted::alive, 0) << "nothing is left running for a freed owner";
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "being destroyed"));
}

TEST_F(RoutineTest, ARoutineCanWaitForAnotherStartedOne) {
  engine::Coroutine frames = runner->StartCoroutine(runner->Frames(2));
  EXPECT_TRUE(frames);
  runner->StartCoroutine(runner->WaitFor(frames));
  harness.StepFrames(3);
  // The waiter resumes in frame 2, the very frame in which the awaited routine ends.
  EXPECT_EQ(runner->journal, (Journal{"start@0", "frame@1", "frame@2", "other ended@2"}));

  // An ended one and a stopped one both let the waiter go on.
  engine::Coroutine done = runner->StartCoroutine(runner->Immediate());
  // The handle counts as valid even though its routine already ended inside StartCoroutine.
  EXPECT_TRUE(done);
  runner->journal.clear();
  runner->StartCoroutine(runner->WaitFor(done));
  engine::Coroutine held = runner->StartCoroutine(runner->Holding(test::Counted(1)));
  runner->StartCoroutine(runner->WaitFor(held));
  // Stopping wakes the waiter within this call; the third frame was the last one stepped, so both
  // entries read "@3".
  runner->StopCoroutine(held);
  EXPECT_EQ(runner->journal, (Journal{"other ended@3", "other ended@3"}));
}

TEST_F(RoutineTest, ResetFreesRunningRoutines) {
  runner->StartCoroutine(runner->Holding(test::Counted(1)));
  EXPECT_EQ(test::Counted::alive, 1);
  // The routine is still waiting here, and no further frame is stepped before its value must be
  // gone.
  Restart();
  EXPECT_EQ(test::Counted::alive, 0);
}

}  // namespace
