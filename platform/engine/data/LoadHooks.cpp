/*
 * Keeps one process-wide list of hooks and runs those of a stage in order. Run first marks and
 * copies the hooks that are due, then calls the copies, so a hook can change the list meanwhile.
 * The ran flag blocks a second run until Reset clears it, which the callback given to OnReset also
 * does.
 */
#include "engine/data/LoadHooks.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Reset.h"

namespace engine {
namespace {

struct Hook {
  LoadStage stage;
  std::string name;
  int order = 0;
  long long sequence = 0;
  std::shared_ptr<std::function<void()>> run;
  bool ran = false;
};

struct HookState {
  std::vector<Hook> hooks;
  long long nextSequence = 0;
};

HookState& State() {
  static HookState state;
  return state;
}

const bool registered = OnReset([] { LoadHooks::Reset(); });

}  // namespace

bool LoadHooks::Register(LoadStage stage, std::string name, int order, std::function<void()> hook) {
  auto& state = State();
  auto run = std::make_shared<std::function<void()>>(std::move(hook));
  for (auto& existing : state.hooks) {
    if (existing.stage == stage && existing.name == name) {
      existing.order = order;
      // The ran flag and sequence stay: a hook replaced after it ran waits for a reset, and it
      // keeps its place among equal orders.
      existing.run = std::move(run);
      return true;
    }
  }
  state.hooks.push_back(Hook{stage, std::move(name), order, state.nextSequence++, std::move(run), false});
  return true;
}

void LoadHooks::Unregister(LoadStage stage, std::string_view name) {
  auto& hooks = State().hooks;
  std::erase_if(hooks, [&](const Hook& hook) { return hook.stage == stage && hook.name == name; });
}

void LoadHooks::Run(LoadStage stage) {
  // Pick the hooks first: a hook may register or remove others while we run.
  struct Pending {
    int order;
    long long sequence;
    // Shared, so the function outlives its entry when a hook unregisters or replaces it during the
    // run.
    std::shared_ptr<std::function<void()>> run;
  };
  std::vector<Pending> pending;
  for (auto& hook : State().hooks) {
    if (hook.stage != stage || hook.ran) continue;
    // Set before the call, so a hook that throws is not tried again until a reset.
    hook.ran = true;
    pending.push_back({hook.order, hook.sequence, hook.run});
  }
  std::sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
    // Orders 5, 0, 0 with sequences 0, 1, 2 run as sequences 1, 2, 0.
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  for (auto& hook : pending) {
    if (!*hook.run) continue;
    try {
      (*hook.run)();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
}

void LoadHooks::Reset() {
  for (auto& hook : State().hooks) hook.ran = false;
}

}  // namespace engine
