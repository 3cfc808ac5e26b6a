// Another player's number plate, as text or inside a zipped record: the texts are cut to the
// plate's size and what the tuner holds reads back from its own text.
#include "PeerTunerFuzz.h"
#include "tuning/PlateTuner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto car = fuzz::MakePeerTunerCar<PlateTuner>();
  fuzz::FeedPeerTuner<PlateTuner>(car, data, size, [](PlateTuner& tuner) {
    // Twelve characters of up to four bytes, with room for the filter's marks.
    return tuner.holder().t.size() <= 64 && tuner.holder().c.size() <= 64;
  });
  return 0;
}
