#include <cstdio>
#include <string>
#include <vector>

#include "ServiceLoad.h"

// Loads a running moonlane-service with rooms of streaming clients and prints what it held.
// scripts/service-load.sh starts the service and runs this against it.
int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::string error;
  auto options = LoadOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "moonlane-service-load: %s\n", error.c_str());
    return 2;
  }
  ServiceLoad load(*options);
  auto figures = load.Run(error);
  if (!figures) {
    std::fprintf(stderr, "moonlane-service-load: %s\n", error.c_str());
    return 1;
  }
  std::fputs(ServiceLoad::Report(*options, *figures).c_str(), stdout);
  // Nothing sent reliably may go missing or arrive out of order.
  return figures->reliableMissing == 0 && figures->reliableOutOfOrder == 0 ? 0 : 1;
}
