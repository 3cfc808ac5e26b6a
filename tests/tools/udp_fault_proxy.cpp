// Stands between moonlane clients and a moonlane-service on loopback and spoils the link on
// purpose: it loses and swaps datagrams at the given shares and, on SIGUSR1, stalls everything
// for 2 s. Prints "Relaying on 127.0.0.1:PORT." once it listens.
//   udp_fault_proxy SERVICE_PORT LOSS REORDER SEED
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/UdpFaultLink.h"

namespace {

volatile std::sig_atomic_t stop = 0;
volatile std::sig_atomic_t stalls = 0;

void Stop(int) { stop = 1; }
void Stall(int) { stalls = stalls + 1; }

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc != 5) {
    std::fprintf(stderr, "usage: udp_fault_proxy SERVICE_PORT LOSS REORDER SEED\n");
    return 2;
  }
  const int port = std::atoi(argv[1]);
  const double loss = std::atof(argv[2]), reorder = std::atof(argv[3]);
  if (port <= 0 || port > 65535 || loss < 0 || loss >= 1 || reorder < 0 || reorder >= 1) {
    std::fprintf(stderr, "udp_fault_proxy: unfit port or shares\n");
    return 2;
  }
  std::signal(SIGTERM, Stop);
  std::signal(SIGINT, Stop);
  std::signal(SIGUSR1, Stall);
  nettest::UdpFaultLink link(static_cast<uint16_t>(port), {loss, reorder, static_cast<unsigned>(std::atoi(argv[4]))});
  std::printf("Relaying on 127.0.0.1:%u.\n", link.Port());
  int stalled = 0;
  while (!stop) {
    if (stalls != stalled) {
      stalled = stalls;
      link.Stall(2);
      std::printf("Stalled for 2 s.\n");
    }
    link.Step();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  std::printf("Dropped %d datagrams, swapped %d.\n", link.dropped(), link.reordered());
  return 0;
}
