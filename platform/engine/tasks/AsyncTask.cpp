/*
 * Tells a cancelled task from a failed one by its stored exception, and logs failures nobody
 * observed.
 */
#include "engine/tasks/AsyncTask.h"

#include "engine/core/Debug.h"

namespace engine::detail {

bool IsCancellation(const std::exception_ptr& error) {
  if (!error) return false;
  // An exception_ptr shows its type only by being rethrown and caught; types derived from
  // OperationCanceledException match too.
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

void LogUnobserved(const std::exception_ptr& error) { Debug::LogException(error); }

}  // namespace engine::detail
