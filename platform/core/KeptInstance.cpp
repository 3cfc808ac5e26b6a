/*
 * Hands out one process-wide mutex, built on the first call.
 */
#include "core/KeptInstance.h"

namespace engine {

std::mutex& KeptInstanceLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace engine
