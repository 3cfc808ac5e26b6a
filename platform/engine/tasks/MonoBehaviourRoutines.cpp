/*
 * Drives component routines: starting, stepping, waiting and stopping them. StartCoroutine puts a
 * RoutineRun in a table keyed by its component and steps it; Step resumes the top frame until Wait
 * parks the run with the scheduler or leaves it on another run's watcher list. The scheduler later
 * polls Check and fires Resume, which steps again. The table holds the lasting strong reference
 * while handles and watchers are weak, so a run must be kept alive by a local shared_ptr while
 * Finish removes its entry.
 */
#include "engine/core/MonoBehaviour.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/tasks/Coroutine.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace detail {

/// One started routine: its stack of frames (nested routines on top) and its current wait.
struct RoutineRun : std::enable_shared_from_this<RoutineRun> {
  using Table = std::unordered_map<const MonoBehaviour*, std::vector<std::shared_ptr<RoutineRun>>>;

  struct Parking : Waiter {
    RoutineRun* run = nullptr;
  };

  RoutineRun(MonoBehaviour* owner, Routine::Handle root) : owner(owner) {
    stack.push_back(root);
    park.run = this;
    park.fire = [](Waiter& w) { static_cast<Parking&>(w).run->Resume(); };
  }
  ~RoutineRun() { DestroyFrames(); }

  static Table& Started() {
    static Table* table = [] {
      auto* t = new Table();
      // Frames are freed without waking anyone: nothing of a test runs after it.
      TaskScheduler::Get().OnTeardown([t] { std::exchange(*t, {}); });
      return t;
    }();
    return *table;
  }
  static Coroutine HandleOf(const std::shared_ptr<RoutineRun>& run) { return Coroutine(run); }
  static std::shared_ptr<RoutineRun> RunOf(const Coroutine& handle) { return handle.run_.lock(); }

  void Resume() {
    if (error) {
      // The predicate of the top routine threw: that routine ends, its parent goes on.
      Debug::LogException(std::exchange(error, {}));
      PopTop();
    }
    Step();
  }

  /// Runs the top frame until the stack parks on a wait or ends.
  void Step() {
    // Finish drops the table's reference, so `self` keeps the run alive to the end of this call.
    auto self = shared_from_this();
    stepping = true;
    while (!stopRequested && !stack.empty()) {
      Routine::Handle top = stack.back();
      top.resume();
      auto& promise = top.promise();
      if (top.done()) {
        // The parent never sees the exception: the frame is popped and the parent resumes as if
        // the nested routine had ended normally.
        if (promise.exception) Debug::LogException(promise.exception);
        PopTop();
        continue;
      }
      if (Wait(promise)) break;
    }
    stepping = false;
    if (stopRequested || stack.empty()) Finish();
  }

  /// Sets up the wait the top frame yielded; false when it is over already.
  bool Wait(Routine::promise_type& promise) {
    auto& clock = Clock::Get();
    wait = promise.wait;
    startFrame = clock.frameCount;
    switch (wait) {
      case RoutineWait::Frame:
        return Park(LoopStage::Update);
      case RoutineWait::GameSeconds:
        // At frame 40 and time 2.0, a wait of 0.25 seconds gives deadline 2.25: frame 41 at time
        // 2.1 is too early, frame 42 at 2.3 resumes.
        deadline = clock.time + promise.seconds;
        return Park(LoopStage::Update);
      case RoutineWait::RealSeconds:
        deadline = Time::realtimeSinceStartupAsDouble() + promise.seconds;
        return Park(LoopStage::Update);
      case RoutineWait::EndOfFrame:
        return Park(LoopStage::EndOfFrame);
      case RoutineWait::FixedUpdate:
        return Park(LoopStage::AfterPhysics);
      case RoutineWait::Until:
        predicate = std::move(promise.predicate);
        if (!Check()) return Park(LoopStage::Update);
        if (error) {
          // The predicate threw: that routine ends, its parent goes on.
          Debug::LogException(std::exchange(error, {}));
          PopTop();
        }
        return false;
      case RoutineWait::Nested: {
        // Ownership moves from the promise to the stack, as both would destroy the frame
        // otherwise. Nothing is parked: false makes Step resume the new top at once, or this same
        // frame if the yielded routine was empty.
        Routine::Handle nested = std::exchange(promise.nested, {});
        if (nested) stack.push_back(nested);
        return false;
      }
      case RoutineWait::Other: {
        auto other = RunOf(promise.other);
        promise.other = {};
        // An ended run, or this run itself, would never wake the waiter, so the routine goes
        // straight on. Otherwise nothing is parked with the scheduler; the other run's Finish
        // steps this one.
        if (!other || other->ended || other.get() == this) return false;
        awaited = other;
        other->watchers.push_back(weak_from_this());
        return true;
      }
      case RoutineWait::Operation:
        operation = std::move(promise.operation);
        if (!operation || operation->isDone()) return false;
        return Park(LoopStage::Update);
    }
    return false;
  }

  bool Park(LoopStage stage) {
    // Only Update waits are polled through Check; the other stages resume at their next
    // occurrence. `ready` is written each time because `park` is reused from wait to wait.
    if (stage == LoopStage::Update)
      park.ready = [](Waiter& w) { return static_cast<Parking&>(w).run->Check(); };
    else
      park.ready = nullptr;
    TaskScheduler::Get().Park(stage, park);
    return true;
  }

  bool Check() {
    auto& clock = Clock::Get();
    switch (wait) {
      case RoutineWait::Frame:
        return clock.frameCount > startFrame;
      case RoutineWait::GameSeconds:
        return clock.frameCount > startFrame && clock.time >= deadline;
      case RoutineWait::RealSeconds:
        return clock.frameCount > startFrame && Time::realtimeSinceStartupAsDouble() >= deadline;
      case RoutineWait::Until:
        try {
          return !predicate || predicate();
        } catch (...) {
          // Kept rather than thrown, since the scheduler may be the caller. Returning true ends
          // the wait, and Resume or Wait then logs the error and pops the routine.
          error = std::current_exception();
          return true;
        }
      case RoutineWait::Operation:
        return !operation || operation->isDone();
      default:
        return true;
    }
  }

  void PopTop() {
    if (stack.empty()) return;
    stack.back().destroy();
    stack.pop_back();
  }

  void DestroyFrames() {
    // Innermost first: a nested routine never outlives its parent's frame.
    while (!stack.empty()) PopTop();
  }

  /// Stops the routine. One that is running right now (it stopped itself, or its object was
  /// deactivated from inside it) ends at its next wait.
  void Stop() {
    if (ended) return;
    if (stepping) {
      stopRequested = true;
      return;
    }
    Finish();
  }

  void Finish() {
    if (ended) return;
    auto self = shared_from_this();
    // Set first: destroying frames runs destructors that may call Stop again, which then returns
    // early.
    ended = true;
    // A routine that stopped itself may have parked in Wait just before Step got here, so it has
    // to leave the scheduler.
    park.Unlink();
    predicate = nullptr;
    operation.reset();
    DestroyFrames();
    auto& table = Started();
    if (auto found = table.find(owner); found != table.end()) {
      std::erase(found->second, self);
      if (found->second.empty()) table.erase(found);
    }
    for (auto& weak : std::exchange(watchers, {})) {
      auto watcher = weak.lock();
      // A watcher may have been stopped or be waiting for something else by now; only one still
      // waiting for this run is stepped.
      if (watcher && !watcher->ended && !watcher->stepping && watcher->wait == RoutineWait::Other &&
          watcher->awaited.lock() == self) {
        watcher->awaited.reset();
        watcher->Step();
      }
    }
  }

  MonoBehaviour* owner;
  std::vector<Routine::Handle> stack;
  Parking park;
  RoutineWait wait = RoutineWait::Frame;
  // On the game clock for GameSeconds, on the real-time clock for RealSeconds.
  double deadline = 0;
  int startFrame = 0;
  std::function<bool()> predicate;
  std::shared_ptr<AsyncOperation> operation;
  std::weak_ptr<RoutineRun> awaited;
  std::vector<std::weak_ptr<RoutineRun>> watchers;
  std::exception_ptr error;
  bool stepping = false;
  bool stopRequested = false;
  bool ended = false;
};

}  // namespace detail

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
  // The handle is taken out of `routine`, so each refusal below must destroy the frame itself.
  Routine::Handle root = std::exchange(routine.handle_, {});
  if (!root) return {};
  if (!gameObject() || !gameObject()->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
    root.destroy();
    return {};
  }
  if (detail::World::IsBeingDestroyed(this) || detail::World::IsBeingDestroyed(gameObject())) {
    // Its owner is about to be freed: nothing would ever stop it.
    Debug::LogError("Coroutine couldn't be started because '" + name() + "' is being destroyed!");
    root.destroy();
    return {};
  }
  auto run = std::make_shared<detail::RoutineRun>(this, root);
  // Listed before the first step, so StopAllCoroutines called from inside that step finds the run.
  detail::RoutineRun::Started()[this].push_back(run);
  Coroutine handle = detail::RoutineRun::HandleOf(run);
  run->Step();
  return handle;
}

void MonoBehaviour::StopCoroutine(const Coroutine& routine) {
  auto run = detail::RoutineRun::RunOf(routine);
  if (run && run->owner == this) run->Stop();
}

void MonoBehaviour::StopAllCoroutines() {
  auto& table = detail::RoutineRun::Started();
  auto found = table.find(this);
  if (found == table.end()) return;
  // Finish erases from the table's list, so the runs are moved out first to keep this loop's
  // iterators valid.
  auto runs = std::move(found->second);
  table.erase(found);
  for (auto& run : runs) run->Stop();
}

}  // namespace engine
