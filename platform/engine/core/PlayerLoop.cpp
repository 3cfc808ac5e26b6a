/*
 * Drives one frame at a time: the clock is advanced first, then the world's own passes alternate
 * with stages, and each stage runs its standing callbacks before its queued one-shot actions. The
 * clock, world and scene loads are reached through their own singletons, while callbacks and
 * queues live in one static state that a reset replaces whole. Code running inside a stage may
 * add, remove or enqueue work, so the lists are guarded against changing while they are walked.
 */
#include "engine/core/PlayerLoop.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Reset.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr int kStages = static_cast<int>(LoopStage::EndOfFrame) + 1;

// An id of 0 marks an entry removed during the walk; real ids start at 1.
struct Callback {
  int id;
  int order;
  std::function<void()> call;
};

struct LoopState {
  std::array<std::vector<Callback>, kStages> callbacks;
  std::array<std::vector<std::function<void()>>, kStages> queues;
  // Drained work, kept so its capacity is reused: a frame with queued work allocates nothing.
  std::array<std::vector<std::function<void()>>, kStages> draining;
  // Back at -1 before the queue drains, so a queued action that adds a callback inserts it
  // directly.
  int running = -1;  // stage whose callbacks are being walked
  bool removedWhileRunning = false;
  std::vector<std::pair<int, Callback>> addedWhileRunning;  // (stage, callback)
  LoopStage current = LoopStage::EarlyUpdate;
  bool inFrame = false;
  int nextId = 1;
};

LoopState& State() {
  static LoopState state;
  return state;
}

const bool registered = OnReset([] { State() = LoopState(); });

// The upper bound places a newcomer after its equals: adding order 0 to orders 0, 0, 5 puts it
// third, which keeps addition order among ties.
void Insert(std::vector<Callback>& list, Callback callback) {
  auto at = std::upper_bound(list.begin(), list.end(), callback.order,
                             [](int o, const Callback& cb) { return o < cb.order; });
  list.insert(at, std::move(callback));
}

void RunStage(LoopStage stage) {
  auto& s = State();
  s.current = stage;
  int index = static_cast<int>(stage);
  // Walk in place: callbacks added meanwhile wait for the next time, removed ones are skipped.
  auto& callbacks = s.callbacks[index];
  s.running = index;
  for (size_t i = 0, n = callbacks.size(); i < n; ++i)
    if (callbacks[i].id != 0) detail::World::Guard("player loop callback", callbacks[i].call);
  s.running = -1;
  if (s.removedWhileRunning) {
    s.removedWhileRunning = false;
    std::erase_if(callbacks, [](const Callback& cb) { return cb.id == 0; });
  }
  // These may belong to another stage. A Render callback added during Update's walk is inserted
  // here, in time for Render of the same frame.
  auto added = std::move(s.addedWhileRunning);
  s.addedWhileRunning.clear();
  for (auto& [at, cb] : added) Insert(s.callbacks[at], std::move(cb));
  auto& queued = s.draining[index];
  // Swapping leaves the queue an empty vector to collect new work, so an action that enqueues for
  // its own stage does not grow the list being iterated.
  queued.swap(s.queues[index]);
  for (auto& action : queued) detail::World::Guard("player loop action", action);
  queued.clear();
}

}  // namespace

void PlayerLoop::RunFrame(float unscaledDelta) {
  auto& c = detail::Clock::Get();
  auto& world = detail::World::Get();
  auto& s = State();
  // Written as a negated test so that NaN becomes 0 along with negative values.
  if (!(unscaledDelta >= 0)) unscaledDelta = 0;
  // The cap applies before the scale: with a maximum of 0.1 and a scale of 2, a delta of 0.5 gives
  // 0.2 of game time, while unscaled time still advances by 0.5.
  float gameDelta = std::min(unscaledDelta, c.maximumDeltaTime) * c.timeScale;
  ++c.frameCount;
  c.unscaledDeltaTime = unscaledDelta;
  c.deltaTime = gameDelta;
  // A running average over about the last five frames; the first frame seeds it.
  c.smoothDeltaTime = c.frameCount == 1 ? gameDelta : c.smoothDeltaTime + (gameDelta - c.smoothDeltaTime) * 0.2f;
  c.time += gameDelta;
  c.unscaledTime += unscaledDelta;
  // With the wall clock on, Time reads the system clock instead and this total is not used.
  if (!c.wallClock) c.realtime += unscaledDelta;
  s.inFrame = true;

  RunStage(LoopStage::EarlyUpdate);
  world.RunStarts();
  c.fixedAccumulator += gameDelta;
  // A tolerance keeps steps of exactly fixedDeltaTime from slipping by rounding.
  while (c.fixedAccumulator + 1e-7 >= c.fixedDeltaTime) {
    // With 0.05 accumulated and steps of 0.02, two steps run and 0.01 carries over to the next
    // frame. A time scale of 0 adds nothing to the accumulator.
    c.fixedAccumulator -= c.fixedDeltaTime;
    c.fixedTime += c.fixedDeltaTime;
    c.fixedUnscaledTime += Time::fixedUnscaledDeltaTime();
    // While this is set, Time reports the fixed step's delta and time, so the same calls work in
    // fixed and per-frame code.
    c.inFixedStep = true;
    world.RunFixedUpdate();
    RunStage(LoopStage::FixedUpdate);
    RunStage(LoopStage::Physics);
    RunStage(LoopStage::AfterPhysics);
    c.inFixedStep = false;
  }
  // The tolerance can let a step run slightly early and leave a tiny negative remainder.
  if (c.fixedAccumulator < 0) c.fixedAccumulator = 0;
  world.RunStarts();
  world.RunUpdate();
  RunStage(LoopStage::Update);
  world.RunLateUpdate();
  RunStage(LoopStage::LateUpdate);
  RunStage(LoopStage::Render);
  RunStage(LoopStage::EndOfFrame);
  world.EndOfFrame();
  // Loads run before the frame is marked over, so scene builders still see inFrame as true and
  // EndOfFrame as the current stage.
  SceneManager::ProcessPendingLoads();
  s.current = LoopStage::EarlyUpdate;
  s.inFrame = false;
}

int PlayerLoop::AddCallback(LoopStage stage, std::function<void()> callback, int order) {
  auto& s = State();
  int id = s.nextId++;
  // Never grow a list while it is walked: the running callback lives in it.
  if (s.running >= 0)
    s.addedWhileRunning.emplace_back(static_cast<int>(stage), Callback{id, order, std::move(callback)});
  else
    Insert(s.callbacks[static_cast<int>(stage)], Callback{id, order, std::move(callback)});
  return id;
}

// The list being walked only has its entry marked: erasing would shift entries under the loop and
// destroy a callback that removes itself while running. RunStage erases the marked ones after the
// walk. Additions still waiting to be inserted are dropped too.
void PlayerLoop::RemoveCallback(int id) {
  auto& s = State();
  for (int stage = 0; stage < kStages; ++stage) {
    auto& list = s.callbacks[stage];
    if (stage != s.running) {
      std::erase_if(list, [id](const Callback& cb) { return cb.id == id; });
      continue;
    }
    for (auto& cb : list)
      if (cb.id == id) {
        cb.id = 0;
        s.removedWhileRunning = true;
      }
  }
  std::erase_if(s.addedWhileRunning, [id](const auto& entry) { return entry.second.id == id; });
}

// Work queued by a callback of the same stage still runs in this pass, because the queue drains
// after the callbacks.
void PlayerLoop::Enqueue(LoopStage stage, std::function<void()> action) {
  State().queues[static_cast<int>(stage)].push_back(std::move(action));
}

LoopStage PlayerLoop::currentStage() { return State().current; }
bool PlayerLoop::inFrame() { return State().inFrame; }

}  // namespace engine
