/*
 * Drives one frame at a time: it advances the clock, then runs the World's passes and the
 * registered stage callbacks in a fixed order. Lasting callbacks come from AddCallback and
 * one-shot actions from Enqueue; both sit in one shared LoopState, indexed by stage. The
 * fixed-step stages may run several times in a frame or not at all, while the other stages run
 * once.
 */
#include "core/PlayerLoop.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/Clock.h"
#include "core/Reset.h"
#include "core/SceneManager.h"
#include "core/World.h"

namespace engine {
namespace {

constexpr int kStages = static_cast<int>(LoopStage::EndOfFrame) + 1;

struct Callback {
  int id;
  int order;
  std::function<void()> call;
};

struct LoopState {
  std::array<std::vector<Callback>, kStages> callbacks;
  std::array<std::vector<std::function<void()>>, kStages> queues;
  LoopStage current = LoopStage::EarlyUpdate;
  bool inFrame = false;
  int nextId = 1;
};

LoopState& State() {
  static LoopState state;
  return state;
}

const bool registered = OnReset([] { State() = LoopState(); });

// Runs a stage's callbacks, then its queued actions. Callbacks are walked as a copy, so one may
// add or remove callbacks; a removed one still runs in this pass. The queue is moved out first, so
// an action that enqueues for the same stage waits until that stage runs again.
void RunStage(LoopStage stage) {
  auto& s = State();
  s.current = stage;
  int index = static_cast<int>(stage);
  auto callbacks = s.callbacks[index];
  for (auto& cb : callbacks) detail::World::Guard("player loop callback", cb.call);
  auto queued = std::move(s.queues[index]);
  s.queues[index].clear();
  for (auto& action : queued) detail::World::Guard("player loop action", action);
}

}  // namespace

void PlayerLoop::RunFrame(float unscaledDelta) {
  auto& c = detail::Clock::Get();
  auto& world = detail::World::Get();
  auto& s = State();
  // Written as a negated comparison so that NaN becomes 0 along with negative values.
  if (!(unscaledDelta >= 0)) unscaledDelta = 0;
  // The cap comes before the scale: a 0.5 s frame with a maximum of 0.25 and a timeScale of 2
  // gives 0.5 s of game time. Unscaled time still advances by the uncapped delta.
  float gameDelta = std::min(unscaledDelta, c.maximumDeltaTime) * c.timeScale;
  ++c.frameCount;
  c.unscaledDeltaTime = unscaledDelta;
  c.deltaTime = gameDelta;
  c.time += gameDelta;
  c.unscaledTime += unscaledDelta;
  if (!c.wallClock) c.realtime += unscaledDelta;
  s.inFrame = true;

  RunStage(LoopStage::EarlyUpdate);
  world.RunStarts();
  // Unspent time carries over to the next frame. With a fixedDeltaTime of 0.02, a 0.05 s frame
  // starting from zero runs two steps and leaves 0.01.
  c.fixedAccumulator += gameDelta;
  // A tolerance keeps steps of exactly fixedDeltaTime from slipping by rounding.
  while (c.fixedAccumulator + 1e-7 >= c.fixedDeltaTime) {
    c.fixedAccumulator -= c.fixedDeltaTime;
    c.fixedTime += c.fixedDeltaTime;
    c.inFixedStep = true;
    world.RunFixedUpdate();
    RunStage(LoopStage::FixedUpdate);
    RunStage(LoopStage::Physics);
    RunStage(LoopStage::AfterPhysics);
    c.inFixedStep = false;
  }
  // The tolerance can let a step run slightly early and leave a tiny negative remainder, which is
  // dropped here.
  if (c.fixedAccumulator < 0) c.fixedAccumulator = 0;
  world.RunStarts();
  world.RunUpdate();
  RunStage(LoopStage::Update);
  world.RunLateUpdate();
  RunStage(LoopStage::LateUpdate);
  RunStage(LoopStage::Render);
  RunStage(LoopStage::EndOfFrame);
  world.EndOfFrame(gameDelta);
  SceneManager::ProcessPendingLoads();
  s.current = LoopStage::EarlyUpdate;
  s.inFrame = false;
}

int PlayerLoop::AddCallback(LoopStage stage, std::function<void()> callback, int order) {
  auto& s = State();
  int id = s.nextId++;
  auto& list = s.callbacks[static_cast<int>(stage)];
  // upper_bound places equal orders after those already there: adding order 0 to orders 0, 0, 5
  // inserts it third, so ties run in the order they were added.
  auto at = std::upper_bound(list.begin(), list.end(), order,
                             [](int o, const Callback& cb) { return o < cb.order; });
  list.insert(at, Callback{id, order, std::move(callback)});
  return id;
}

void PlayerLoop::RemoveCallback(int id) {
  for (auto& list : State().callbacks) std::erase_if(list, [id](const Callback& cb) { return cb.id == id; });
}

void PlayerLoop::Enqueue(LoopStage stage, std::function<void()> action) {
  State().queues[static_cast<int>(stage)].push_back(std::move(action));
}

LoopStage PlayerLoop::currentStage() { return State().current; }
bool PlayerLoop::inFrame() { return State().inFrame; }

}  // namespace engine
