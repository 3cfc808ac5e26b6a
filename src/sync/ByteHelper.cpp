/*
 * Converts unit floats and groups of eight bools to single bytes and back.
 */
#include "sync/ByteHelper.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

ByteHelper::ByteFloat ByteHelper::ByteFloat::FromFloat(float unit) {
  float scaled = unit * 255.0f;
  // The negated test also catches NaN, which fails every ordered comparison.
  if (!(scaled > 0.0f)) return {0};
  if (scaled >= 255.0f) return {255};
  // An input of 0.5 scales to 127.5, rounds to 128 and reads back as about 0.502.
  return {static_cast<uint8_t>(std::nearbyint(scaled))};
}

// The bit must be 0 to 7. Clearing bit 3 of 10 masks out 8 and leaves 2.
void ByteHelper::BytePack::Set(int bit, bool on) {
  uint8_t flag = static_cast<uint8_t>(1u << bit);
  Byte = static_cast<uint8_t>(on ? (Byte | flag) : (Byte & ~flag));
}

std::string ByteHelper::BytePack::ToString() const {
  return engine::Format("{0} {1} {2} {3} {4} {5} {6} {7}", Get(0), Get(1), Get(2), Get(3), Get(4), Get(5), Get(6),
                        Get(7));
}

std::optional<ByteHelper::BytePack> ByteHelper::BytePack::FromBits(std::span<const bool> bits) {
  if (bits.size() != 8) {
    engine::Debug::LogError("Wrong bits count");
    return std::nullopt;
  }
  BytePack pack;
  for (int i = 0; i < 8; ++i) pack.Set(i, bits[static_cast<std::size_t>(i)]);
  return pack;
}
