#pragma once

#include <string>

namespace engine::net {

/// Where and as what a client connects.
struct ConnectionSettings {
  std::string appId = "moonlane";
  std::string appVersion = "1";
  /// A region code to connect to directly; empty: the client picks the best of the name server's list.
  std::string fixedRegion;
  /// Who the client says it is; empty: the service gives one.
  std::string userId;
};

}  // namespace engine::net
