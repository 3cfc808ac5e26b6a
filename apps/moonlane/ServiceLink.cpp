/*
 * Reads a HOST:PORT text and, when its socket opens, puts an ENet transport under the shared
 * NetworkService in place of what it used.
 */
#include "ServiceLink.h"

#include <cstdio>
#include <memory>

#include "engine/net/EnetClientTransport.h"
#include "engine/net/NetworkPeer.h"
#include "engine/net/NetworkService.h"

namespace net = engine::net;

// Splits at the last colon, so the host part may hold colons itself. The length test allows at
// most five digits, which keeps the sum from overflowing: "host:27015" has 10 - 4 = 6 and passes,
// and 99999 is left for the range test to refuse.
std::optional<std::pair<std::string, uint16_t>> ServiceLink::Parse(const std::string& text) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size() || text.size() - colon > 6)
    return std::nullopt;
  unsigned port = 0;
  for (std::size_t i = colon + 1; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    port = port * 10 + static_cast<unsigned>(text[i] - '0');
  }
  if (port == 0 || port > 65535) return std::nullopt;
  return std::pair{text.substr(0, colon), static_cast<uint16_t>(port)};
}

bool ServiceLink::Use(const std::string& address, std::string& error) {
  auto parsed = Parse(address);
  if (!parsed) {
    error = "--service needs HOST:PORT, not \"" + address + "\"";
    return false;
  }
  net::EnetClientOptions options;
  options.host = parsed->first;
  options.port = parsed->second;
  // The service is given up as the client gives up a server that does not answer.
  options.timeoutMs = static_cast<int>(net::NetworkPeer::ConnectTimeout * 1000);
  auto transport = std::make_unique<net::EnetClientTransport>(options);
  // Checked before the transport is handed over, so a failure leaves the service with the one it
  // had.
  if (!transport->IsOpen()) {
    error = "cannot reach the service's host \"" + parsed->first + "\"";
    return false;
  }
  // The service's clock is the one every player's timestamps go by.
  transport->SetClockListener([](int32_t timestamp) { net::NetworkService::Instance().SetServerTimestamp(timestamp); });
  net::NetworkService::Instance().SetTransport(std::move(transport));
  std::printf("Online play goes through the service at %s:%u.\n", parsed->first.c_str(), parsed->second);
  return true;
}
