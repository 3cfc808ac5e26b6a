/*
 * Holds the blur flag, off at first and again after each reset.
 */
#include "weather/WindshieldBlurSwitch.h"

#include "engine/core/Reset.h"

bool WindshieldBlurSwitch::Enabled = false;

namespace {
const bool registered = engine::OnReset([] { WindshieldBlurSwitch::Enabled = false; });
}
