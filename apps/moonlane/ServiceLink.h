#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

/// `--service HOST:PORT`: online play goes to a moonlane-service process over the socket
/// transport instead of to the service inside the program. The scripted players of --peers and
/// --hostile-peer go there too.
class ServiceLink {
 public:
  /// The host and port of "HOST:PORT"; nothing when the text is not that.
  static std::optional<std::pair<std::string, uint16_t>> Parse(const std::string& text);
  /// Puts the socket transport under the game's client; false, with why in `error`, when the
  /// address is not one or no socket can be opened.
  static bool Use(const std::string& address, std::string& error);
};
