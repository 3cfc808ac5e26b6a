/*
 * Keeps a global reference to the money manager, where the latest one to run Awake replaces any
 * earlier one.
 */
#include "progression/MoneyManager.h"

#include "engine/core/Reset.h"

namespace AdWrappers {
namespace {

engine::Ref<MoneyManager>& Slot() {
  static engine::Ref<MoneyManager> slot;
  // The static initializer registers the reset hook once, on the first call.
  static const bool registered = engine::OnReset([] { slot.reset(); });
  (void)registered;
  return slot;
}

}  // namespace

MoneyManager* MoneyManager::Instance() { return Slot().get(); }

void MoneyManager::Awake() { Slot() = this; }

}  // namespace AdWrappers
