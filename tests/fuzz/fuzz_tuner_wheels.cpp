// Another player's rim choice, as text or inside a zipped record: nothing crashes and what the
// tuner holds reads back from its own text.
#include "PeerTunerFuzz.h"
#include "tuning/WheelsITuner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto car = fuzz::MakePeerTunerCar<WheelsITuner>();
  fuzz::FeedPeerTuner(car, data, size);
  return 0;
}
