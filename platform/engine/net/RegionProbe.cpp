/*
 * Simulates a ping: Start takes the result from the service's configuration at once, and the clock
 * alone decides when region() reveals it.
 */
#include "engine/net/RegionProbe.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/net/NetworkService.h"

namespace engine::net {

bool RegionProbe::Start() {
  const RegionConfig* config =
      region_.address.empty() ? nullptr : NetworkService::Instance().RegionByAddress(region_.address);
  if (!config) return false;
  started_ = true;
  measured_ = config->reachable ? config->pingMs : FailedPing;
  // A ping of 80 waits 0.08 s; one of 3000 waits only 2 s but is still reported as 3000.
  const double wait = config->reachable ? std::min(config->pingMs / 1000.0, Timeout) : Timeout;
  doneAt_ = Time::realtimeSinceStartupAsDouble() + wait;
  return true;
}

bool RegionProbe::IsDone() const { return started_ && Time::realtimeSinceStartupAsDouble() >= doneAt_; }

ServerRegion RegionProbe::region() const {
  // The result shows only once the answer would have arrived.
  ServerRegion measured = region_;
  if (IsDone()) measured.ping = measured_;
  return measured;
}

}  // namespace engine::net
