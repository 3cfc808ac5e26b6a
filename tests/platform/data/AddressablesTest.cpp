/*
 * Exercises loading assets by address on a stepped test harness: a template registered under an
 * address is loaded directly or through a handle that completes on a later frame. The tests take
 * handles through completion, release, cancel, held delivery and forced completion. They watch the
 * counts of active handles and pending loads, which belong to Addressables and are shared by its
 * handles.
 */
#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/OperationCanceledException.h"
#include "engine/data/Addressables.h"
#include "support/EngineTest.h"

namespace {

using AddressablesTest = test::EngineTest;

engine::PrefabRef Template(const char* name) {
  return std::make_shared<const engine::Prefab>(engine::Prefab{name, [](engine::GameObject&) {}});
}

TEST_F(AddressablesTest, LoadsArriveInALaterFrameAndReleaseGivesThemBack) {
  auto car = Template("Car");
  engine::Addressables::Register("Vehicles/Car", car);
  EXPECT_EQ(engine::Addressables::Load("Vehicles/Car"), car);

  auto handle = engine::Addressables::LoadAssetAsync("Vehicles/Car");
  auto missing = engine::Addressables::LoadAssetAsync("Vehicles/None");
  EXPECT_FALSE(handle.IsDone()) << "never in the calling frame";
  EXPECT_EQ(engine::Addressables::activeHandles(), 2);
  harness.Step();
  ASSERT_TRUE(handle.IsDone());
  EXPECT_EQ(handle.Result(), car);
  EXPECT_TRUE(missing.IsDone());
  EXPECT_EQ(missing.Result(), nullptr);

  handle.Release();
  // Releasing twice must count once: three calls on two handles still end at 0 active handles.
  handle.Release();
  missing.Release();
  EXPECT_FALSE(handle.IsValid());
  EXPECT_EQ(engine::Addressables::activeHandles(), 0);
}

TEST_F(AddressablesTest, CancelOrReleaseBeforeArrivalEndsTheAwaiterAsCancelled) {
  engine::Addressables::Register("Car", Template("Car"));
  for (bool release : {false, true}) {
    auto handle = engine::Addressables::LoadAssetAsync("Car");
    bool canceled = false;
    // The handle and flag are passed as parameters, which live in the coroutine's frame; captures
    // would die with the temporary lambda at the end of this statement.
    auto waiter = [](engine::AsyncOperationHandle h, bool& flag) -> engine::AsyncTask<> {
      try {
        co_await h.Task();
      } catch (const engine::OperationCanceledException&) {
        flag = true;
      }
    }(handle, canceled);
    if (release)
      handle.Release();
    else
      handle.Cancel();
    // No frame has been stepped yet, so the awaiter must be resumed within the Release or Cancel
    // call itself.
    EXPECT_TRUE(canceled);
    harness.Step();
    EXPECT_EQ(handle.Result(), nullptr) << "a cancelled load never delivers";
  }
}

}  // namespace

namespace {

TEST_F(AddressablesTest, HeldLoadsArriveInTheOrderTheTestChooses) {
  engine::Addressables::Register("A", Template("A"));
  engine::Addressables::Register("B", Template("B"));
  engine::Addressables::HoldLoads(true);
  auto a = engine::Addressables::LoadAssetAsync("A");
  auto b = engine::Addressables::LoadAssetAsync("B");
  auto dropped = engine::Addressables::LoadAssetAsync("A");
  harness.StepFrames(3);
  EXPECT_FALSE(a.IsDone());
  dropped.Release();
  // Three loads were started and the released one left the queue, which leaves a at index 0 and b
  // at index 1.
  EXPECT_EQ(engine::Addressables::pendingLoads(), 2);
  EXPECT_TRUE(engine::Addressables::CompleteLoad(1));
  EXPECT_TRUE(b.IsDone());
  EXPECT_FALSE(a.IsDone());
  // Completing b took it out of the queue, so only index 0 is left.
  EXPECT_FALSE(engine::Addressables::CompleteLoad(1));
  // Lifting the hold delivers a at once; no frame is stepped before its result is read.
  engine::Addressables::HoldLoads(false);
  EXPECT_EQ(a.Result()->name, "A");
}

TEST_F(AddressablesTest, WaitForCompletionFinishesALoadAtOnce) {
  engine::Addressables::Register("A", Template("A"));
  auto a = engine::Addressables::LoadAssetAsync("A");
  EXPECT_EQ(a.WaitForCompletion()->name, "A");
  EXPECT_TRUE(a.IsDone());
  a.Release();
  EXPECT_EQ(a.WaitForCompletion(), nullptr);
  EXPECT_EQ(engine::Addressables::LoadAssetAsync("None").WaitForCompletion(), nullptr);
}

}  // namespace
