// Feeds arbitrary bytes to the car-state packet readers of both car kinds, in every item
// layout a car can have. A packet is taken whole or not at all: a refused one must leave the
// received state exactly as it was.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "sync/ByteReader.h"
#include "sync/PlayerCarPacket.h"
#include "sync/TrafficCarPacket.h"

namespace {

// Copied and compared as bytes, padding included: a refused packet touches nothing.
template <typename State>
State Snapshot(const State& s) {
  State copy;
  std::memcpy(static_cast<void*>(&copy), &s, sizeof(State));
  return copy;
}

template <typename State>
bool SameBytes(const State& a, const State& b) {
  return std::memcmp(&a, &b, sizeof(State)) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  for (int layout = 0; layout < 4; ++layout) {
    bool velocity = (layout & 1) != 0, angular = (layout & 2) != 0;

    PlayerCarPacket car(velocity, angular);
    ReceivedCarState before = Snapshot(car.received);
    ByteReader reader(bytes);
    if (!car.Receive(reader) && !SameBytes(before, car.received)) __builtin_trap();
    if (reader.Position() > size) __builtin_trap();

    TrafficCarPacket traffic(velocity, angular);
    BodyState trafficBefore = Snapshot(traffic.received);
    ByteReader trafficReader(bytes);
    if (!traffic.Receive(trafficReader) && !SameBytes(trafficBefore, traffic.received)) __builtin_trap();
  }
  return 0;
}
