// Another player's body part choice, as text or inside a zipped record: the index names one of the
// car's parts and what the tuner holds reads back from its own text.
#include "PeerTunerFuzz.h"
#include "tuning/PartTuner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto car = fuzz::MakePeerTunerCar<PartTuner>([](PartTuner& tuner) {
    tuner._partName = "Spoiler";
    tuner.async = false;
    tuner.parts = {"Fuzz/Part0", "Fuzz/Part1", "Fuzz/Part2"};
  });
  fuzz::FeedPeerTuner<PartTuner>(car, data, size, [](PartTuner& tuner) {
    return tuner.holder().i >= 0 && tuner.holder().i < tuner.PartsCount();
  });
  return 0;
}
