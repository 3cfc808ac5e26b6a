/*
 * Defines StopAllCoroutines with an empty body, so calling it changes nothing.
 */
#include "core/MonoBehaviour.h"

namespace engine {

void MonoBehaviour::StopAllCoroutines() {}

}  // namespace engine
