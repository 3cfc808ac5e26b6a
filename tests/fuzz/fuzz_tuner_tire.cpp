// Another player's tyre choice, as text or inside a zipped record: nothing crashes and what the
// tuner holds reads back from its own text.
#include "PeerTunerFuzz.h"
#include "tuning/TireTuner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto car = fuzz::MakePeerTunerCar<TireTuner>();
  fuzz::FeedPeerTuner(car, data, size);
  return 0;
}
