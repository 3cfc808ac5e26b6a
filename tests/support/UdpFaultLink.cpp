/*
 * Relays datagrams between clients and a service on the loopback address, with seeded faults. Step
 * drains the sockets without blocking and gives each datagram to Pass, which drops it, queues it
 * or sends it on through Forward. Nothing runs in the background, so traffic moves only while the
 * owner keeps calling Step.
 */
#include "support/UdpFaultLink.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nettest {
namespace {

// Non-blocking, because Step reads each socket until it has no more to give and would otherwise
// hang there.
int OpenSocket() {
  int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  return fd;
}

sockaddr_in Loopback(uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

}  // namespace

UdpFaultLink::UdpFaultLink(uint16_t servicePort, Faults faults, uint16_t port)
    : servicePort_(servicePort), faults_(faults), random_(faults.seed) {
  front_ = OpenSocket();
  sockaddr_in at = Loopback(port);
  bind(front_, reinterpret_cast<sockaddr*>(&at), sizeof at);
  // Reads the address back after bind, since with port 0 the system picks the number.
  socklen_t size = sizeof at;
  getsockname(front_, reinterpret_cast<sockaddr*>(&at), &size);
  port_ = ntohs(at.sin_port);
}

UdpFaultLink::~UdpFaultLink() {
  if (front_ >= 0) close(front_);
  for (const auto& peer : peers_) close(peer.back);
}

void UdpFaultLink::Stall(double seconds) {
  stallEnd_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Peers are only ever appended, so an index kept in a held datagram stays valid even when the
// vector reallocates.
std::size_t UdpFaultLink::PeerOf(const sockaddr_in& address) {
  for (std::size_t i = 0; i < peers_.size(); ++i)
    if (peers_[i].address.sin_port == address.sin_port && peers_[i].address.sin_addr.s_addr == address.sin_addr.s_addr)
      return i;
  Peer peer;
  peer.address = address;
  peer.back = OpenSocket();
  sockaddr_in service = Loopback(servicePort_);
  // Connecting a UDP socket fixes its destination, so Forward can use plain send, and recv takes
  // datagrams from the service alone.
  connect(peer.back, reinterpret_cast<sockaddr*>(&service), sizeof service);
  peers_.push_back(peer);
  return peers_.size() - 1;
}

void UdpFaultLink::Step() {
  uint8_t buffer[65536];
  for (;;) {
    sockaddr_in from{};
    socklen_t size = sizeof from;
    const ssize_t n = recvfrom(front_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size);
    if (n < 0) break;
    Pass({PeerOf(from), true, std::vector<uint8_t>(buffer, buffer + n)});
  }
  for (std::size_t i = 0; i < peers_.size(); ++i)
    for (;;) {
      const ssize_t n = recv(peers_[i].back, buffer, sizeof buffer, 0);
      if (n < 0) break;
      Pass({i, false, std::vector<uint8_t>(buffer, buffer + n)});
    }
  if (Clock::now() >= stallEnd_)
    while (!stalled_.empty()) {
      Forward(stalled_.front());
      stalled_.pop_front();
    }
}

// Loss is drawn first, so it also applies during a stall. Datagrams that leave the stall queue go
// straight to Forward and are not drawn for reordering.
void UdpFaultLink::Pass(Held held) {
  std::uniform_real_distribution<double> chance(0, 1);
  if (chance(random_) < faults_.loss) {
    ++dropped_;
    return;
  }
  if (Clock::now() < stallEnd_) {
    stalled_.push_back(std::move(held));
    return;
  }
  // At most one datagram waits per client and direction, because the next one releases it instead
  // of joining it. With 1 held back, 2 arrives and the order sent is 2, 1; if nothing follows, 1
  // stays here.
  for (auto it = behind_.begin(); it != behind_.end(); ++it)
    if (it->peer == held.peer && it->toService == held.toService) {
      // The held one goes right after this one: the two arrive swapped.
      Forward(held);
      Forward(*it);
      behind_.erase(it);
      return;
    }
  if (chance(random_) < faults_.reorder) {
    ++reordered_;
    behind_.push_back(std::move(held));
    return;
  }
  Forward(held);
}

void UdpFaultLink::Forward(const Held& held) {
  const Peer& peer = peers_[held.peer];
  if (held.toService)
    send(peer.back, held.bytes.data(), held.bytes.size(), 0);
  else
    sendto(front_, held.bytes.data(), held.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&peer.address),
           sizeof peer.address);
}

}  // namespace nettest
