#include "UdpFaultLink.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nettest {
namespace {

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

UdpFaultLink::UdpFaultLink(uint16_t servicePort, Faults faults) : faults_(faults), random_(faults.seed) {
  front_ = OpenSocket();
  back_ = OpenSocket();
  sockaddr_in any = Loopback(0);
  bind(front_, reinterpret_cast<sockaddr*>(&any), sizeof any);
  socklen_t size = sizeof any;
  getsockname(front_, reinterpret_cast<sockaddr*>(&any), &size);
  port_ = ntohs(any.sin_port);
  sockaddr_in service = Loopback(servicePort);
  connect(back_, reinterpret_cast<sockaddr*>(&service), sizeof service);
}

UdpFaultLink::~UdpFaultLink() {
  if (front_ >= 0) close(front_);
  if (back_ >= 0) close(back_);
}

void UdpFaultLink::Stall(double seconds) {
  stallEnd_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

void UdpFaultLink::Step() {
  uint8_t buffer[65536];
  for (;;) {
    sockaddr_in from{};
    socklen_t size = sizeof from;
    const ssize_t n = recvfrom(front_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size);
    if (n < 0) break;
    client_ = from;
    knowsClient_ = true;
    Pass(true, std::vector<uint8_t>(buffer, buffer + n));
  }
  for (;;) {
    const ssize_t n = recv(back_, buffer, sizeof buffer, 0);
    if (n < 0) break;
    Pass(false, std::vector<uint8_t>(buffer, buffer + n));
  }
  if (Clock::now() >= stallEnd_)
    while (!stalled_.empty()) {
      Forward(stalled_.front());
      stalled_.pop_front();
    }
}

void UdpFaultLink::Pass(bool toService, std::vector<uint8_t> bytes) {
  std::uniform_real_distribution<double> chance(0, 1);
  if (chance(random_) < faults_.loss) {
    ++dropped_;
    return;
  }
  Held held{toService, std::move(bytes)};
  if (Clock::now() < stallEnd_) {
    stalled_.push_back(std::move(held));
    return;
  }
  for (auto it = behind_.begin(); it != behind_.end(); ++it)
    if (it->toService == toService) {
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
  if (held.toService) {
    send(back_, held.bytes.data(), held.bytes.size(), 0);
  } else if (knowsClient_) {
    sendto(front_, held.bytes.data(), held.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&client_), sizeof client_);
  }
}

}  // namespace nettest
