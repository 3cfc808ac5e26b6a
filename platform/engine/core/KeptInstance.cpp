/*
 * Provides the one lock shared by all callers, built on first use.
 */
#include "engine/core/KeptInstance.h"

namespace engine {

std::recursive_mutex& KeptInstanceLock() {
  static std::recursive_mutex lock;
  return lock;
}

}  // namespace engine
