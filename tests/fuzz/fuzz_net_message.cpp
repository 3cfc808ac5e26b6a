// Feeds arbitrary bytes, as a client or the service would send them between processes, through
// the message decoder. What it accepts must encode back to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/net/NetMessageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using engine::net::NetMessageCodec;
  std::span<const std::uint8_t> frame(data, size);
  auto message = NetMessageCodec::Decode(frame);
  if (!message) return 0;
  auto again = NetMessageCodec::Encode(*message);
  if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
  return 0;
}
