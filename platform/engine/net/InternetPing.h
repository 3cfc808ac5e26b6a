#pragma once

#include <string>

namespace engine::net {

/// A ping of a public internet address, and the device's own view of its network. Headless:
/// a ping answers after the set latency while the internet is reachable; tests change both.
class InternetPing {
 public:
  explicit InternetPing(std::string address);

  const std::string& address() const { return address_; }
  /// The answer arrived.
  bool isDone() const;
  /// Round trip in ms; -1 until answered.
  int time() const;

  /// Whether pings get an answer (default true) and how long it takes (default 30 ms).
  static void SetInternetReachable(bool reachable);
  static void SetLatencyMs(int latency);
  /// Whether the device reports a network connection (default true).
  static bool DeviceHasNetwork();
  static void SetDeviceHasNetwork(bool connected);

 private:
  std::string address_;
  double answersAt_ = -1;
  int latencyMs_ = 0;
};

}  // namespace engine::net
