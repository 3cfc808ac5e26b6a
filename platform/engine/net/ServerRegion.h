#pragma once

#include <string>

namespace engine::net {

/// One region of the service as the name server lists it, with the ping last measured to it.
struct ServerRegion {
  std::string code;
  /// Host and port of the region's master server.
  std::string address;
  /// Round trip in ms; RegionProbe::FailedPing until measured.
  int ping = 9999;
};

}  // namespace engine::net
