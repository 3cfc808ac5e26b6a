#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

/// A canvas's tap finder. A canvas with one takes taps only while it is enabled; headless, a
/// canvas without one takes them as if it had an enabled one.
class GraphicRaycaster : public Behaviour {};

}  // namespace engine
