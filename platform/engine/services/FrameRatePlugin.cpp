/*
 * Answers two static Java calls through the Android bridge: one returns the installed refresh
 * rates, the other stores the requested rate in a value that requestedRate() reads and a reset
 * puts back to 0.
 */
#include "engine/services/FrameRatePlugin.h"

#include <cstdint>

#include "engine/core/Reset.h"
#include "engine/services/AndroidJavaBridge.h"
#include "engine/services/AndroidJavaException.h"

namespace engine::services {
namespace {

int& Requested() {
  static int rate = 0;
  return rate;
}

const bool registered = OnReset([] { Requested() = 0; });

}  // namespace

void FrameRatePlugin::Install(std::vector<float> rates) {
  AndroidJavaBridge::RegisterStatic(kClassName, "getRefreshRatesCurrentResolution",
                                    [rates](const std::vector<JavaValue>&) { return JavaValue{rates}; });
  AndroidJavaBridge::RegisterStatic(kClassName, "setFrameRate", [](const std::vector<JavaValue>& args) {
    // Only the last argument counts and it must hold an int32; an empty list or another type
    // throws and leaves the stored rate as it was.
    const auto* rate = args.empty() ? nullptr : std::get_if<std::int32_t>(&args.back());
    if (!rate) throw AndroidJavaException("java.lang.IllegalArgumentException: setFrameRate needs an int");
    Requested() = *rate;
    return JavaValue{};
  });
}

int FrameRatePlugin::requestedRate() { return Requested(); }

}  // namespace engine::services
