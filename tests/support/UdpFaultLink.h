#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include <netinet/in.h>

namespace nettest {

/// A UDP relay between clients and the service that loses, holds back and stalls datagrams on
/// purpose, the same way every run for a seed. Clients connect to Port(); each gets a socket of
/// its own towards the service, so the service sees them apart.
class UdpFaultLink {
 public:
  struct Faults {
    /// Share of datagrams dropped, each way.
    double loss = 0;
    /// Share of datagrams held back until a later one of the same client and way has passed.
    double reorder = 0;
    unsigned seed = 1;
  };

  /// Listens on 127.0.0.1:`port` (0: a free port).
  UdpFaultLink(uint16_t servicePort, Faults faults, uint16_t port = 0);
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
  struct Peer {
    sockaddr_in address{};
    int back = -1;  // faces the service
  };
  struct Held {
    std::size_t peer = 0;
    bool toService = false;
    std::vector<uint8_t> bytes;
  };

  std::size_t PeerOf(const sockaddr_in& address);
  void Pass(Held held);
  void Forward(const Held& held);

  int front_ = -1;  // faces the clients
  uint16_t port_ = 0;
  uint16_t servicePort_ = 0;
  std::vector<Peer> peers_;
  Faults faults_;
  std::mt19937 random_;
  // Held-back datagrams, each released right after the next one of its client and way.
  std::vector<Held> behind_;
  std::deque<Held> stalled_;
  Clock::time_point stallEnd_{};
  int dropped_ = 0;
  int reordered_ = 0;
};

}  // namespace nettest
