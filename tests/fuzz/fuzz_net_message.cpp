// Feeds arbitrary bytes, as a client or the service would send them between processes, through
// the message decoder. What it accepts must encode to a frame that decodes again and encodes to
// the same bytes (the first frame may differ: tables sort their keys and widen bytes to ints).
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
  auto once = NetMessageCodec::Encode(*message);
  auto reread = NetMessageCodec::Decode(once);
  if (!reread || NetMessageCodec::Encode(*reread) != once) std::abort();
  return 0;
}
