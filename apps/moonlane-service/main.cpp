/*
 * Runs the multiplayer service as a process: parses the options, sets up signals and logging,
 * opens the host and steps it until a signal asks it to stop. Help and a requested stop end with
 * status 0, unfit options or a failed bind with 2.
 */
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "ServiceHost.h"
#include "engine/core/Debug.h"

namespace {

// The handler only stores the signal number here, in a type a handler may write; closing and
// printing are left to the main loop.
volatile std::sig_atomic_t stopSignal = 0;

void AskToStop(int signal) { stopSignal = signal; }

}  // namespace

int main(int argc, char** argv) {
  // Line buffering makes each line appear at once, even into a pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::string error;
  auto options = ServiceOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "moonlane-service: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(ServiceOptions::HelpText().c_str(), stdout);
    return 0;
  }
  struct sigaction action {};
  action.sa_handler = AskToStop;
  sigemptyset(&action.sa_mask);
  // Installed before the host opens: a signal during opening skips the loop and goes straight to
  // Close.
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);

  // The service's own warnings (malformed frames and tables) go in order with its other lines.
  engine::Debug::SetSink([](const engine::LogEntry& entry) {
    const char* prefix = entry.type == engine::LogType::Log       ? ""
                         : entry.type == engine::LogType::Warning ? "Warning: "
                                                                  : "Error: ";
    std::printf("%s%s\n", prefix, entry.message.c_str());
  });
  ServiceHost host;
  if (!host.Open(*options, error)) {
    std::fprintf(stderr, "moonlane-service: %s\n", error.c_str());
    return 2;
  }
  std::printf("Listening on %s.\n", host.Address().c_str());
  while (!stopSignal) host.Step(5);
  host.Close();
  std::printf("Stopped by %s: every client was told the service closed.\n", stopSignal == SIGTERM ? "SIGTERM" : "SIGINT");
  return 0;
}
