/*
 * Simulates a ping by the clock alone: the constructor reads the shared settings once and fixes
 * the answer time, and the queries compare that time with now. The address plays no part in the
 * result.
 */
#include "engine/net/InternetPing.h"

#include "engine/core/Reset.h"
#include "engine/core/Time.h"

namespace engine::net {
namespace {

struct Reachability {
  bool reachable = true;
  bool deviceConnected = true;
  int latencyMs = 30;
};

Reachability& State() {
  static Reachability state;
  return state;
}

// A reset restores the default settings; pings already made keep their own times.
const bool registered = OnReset([] { State() = Reachability(); });

}  // namespace

InternetPing::InternetPing(std::string address) : address_(std::move(address)) {
  const auto& state = State();
  // Leaves answersAt_ at -1, so this ping stays unanswered even if the network returns later.
  if (!state.reachable || !state.deviceConnected) return;
  latencyMs_ = state.latencyMs;
  answersAt_ = Time::realtimeSinceStartupAsDouble() + latencyMs_ / 1000.0;
}

bool InternetPing::isDone() const { return answersAt_ >= 0 && Time::realtimeSinceStartupAsDouble() >= answersAt_; }

int InternetPing::time() const { return isDone() ? latencyMs_ : -1; }

void InternetPing::SetInternetReachable(bool reachable) { State().reachable = reachable; }
void InternetPing::SetLatencyMs(int latency) { State().latencyMs = latency; }
bool InternetPing::DeviceHasNetwork() { return State().deviceConnected; }
void InternetPing::SetDeviceHasNetwork(bool connected) { State().deviceConnected = connected; }

}  // namespace engine::net
