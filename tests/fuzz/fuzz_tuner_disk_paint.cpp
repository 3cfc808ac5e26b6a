// Another player's rim paint, as text or inside a zipped record: the channels stay bytes and what
// the tuner holds reads back from its own text.
#include "PeerTunerFuzz.h"
#include "tuning/DiskPaintTuner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto car = fuzz::MakePeerTunerCar<DiskPaintTuner>();
  fuzz::FeedPeerTuner<DiskPaintTuner>(car, data, size, [](DiskPaintTuner& tuner) {
    const auto& held = tuner.holder();
    for (int channel : {held.r, held.g, held.b, held.r2, held.g2, held.b2})
      if (channel < 0 || channel > 255) return false;
    return true;
  });
  return 0;
}
