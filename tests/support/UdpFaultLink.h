#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include <netinet/in.h>

namespace nettest {

/// A UDP relay between one client and the service that loses, holds back and stalls datagrams
/// on purpose, the same way every run for a seed. The client connects to Port().
class UdpFaultLink {
 public:
  struct Faults {
    /// Share of datagrams dropped, each way.
    double loss = 0;
    /// Share of datagrams held back until a later one of the same way has passed.
    double reorder = 0;
    unsigned seed = 1;
  };

  UdpFaultLink(uint16_t servicePort, Faults faults);
  ~UdpFaultLink();
  UdpFaultLink(const UdpFaultLink&) = delete;
  UdpFaultLink& operator=(const UdpFaultLink&) = delete;

  uint16_t Port() const { return port_; }
  /// Moves whatever has arrived or fallen due; call often.
  void Step();
  /// Nothing passes either way for `seconds`; then everything held goes through, in order.
  void Stall(double seconds);

  int dropped() const { return dropped_; }
  int reordered() const { return reordered_; }

 private:
  using Clock = std::chrono::steady_clock;
  struct Held {
    bool toService = false;
    std::vector<uint8_t> bytes;
  };

  void Pass(bool toService, std::vector<uint8_t> bytes);
  void Forward(const Held& held);

  int front_ = -1;  // faces the client
  int back_ = -1;   // faces the service
  uint16_t port_ = 0;
  sockaddr_in client_{};
  bool knowsClient_ = false;
  Faults faults_;
  std::mt19937 random_;
  // One held-back datagram per way, released after the next one of that way.
  std::vector<Held> behind_;
  std::deque<Held> stalled_;
  Clock::time_point stallEnd_{};
  int dropped_ = 0;
  int reordered_ = 0;
};

}  // namespace nettest
