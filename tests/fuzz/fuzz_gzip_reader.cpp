// Feeds arbitrary bytes straight to the gzip reader that room messages and stored records pass
// through, with the output bound that keeps a small packet from growing without limit.
#include <cstddef>
#include <cstdint>
#include <span>

#include "backend/Zipper.h"
#include "engine/core/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = (engine::Debug::SilenceSink(), true);
  (void)silenced;
  auto bytes = Zipper::Unzip(std::span(data, size));
  if (bytes && bytes->size() > Zipper::kMaxUnzippedSize) __builtin_trap();
  // What inflates zips again and inflates back to the same bytes.
  if (bytes && !bytes->empty() && Zipper::Unzip(Zipper::Zip(*bytes)) != bytes) __builtin_trap();
  (void)Zipper::UnzipToString(std::span(data, size));
  return 0;
}
