// Feeds arbitrary text straight to the tuning record's JSON reader, which the stored-record
// target rarely reaches past the cipher and the gzip checksum.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "backend/TuningData.h"
#include "engine/core/Debug.h"
#include "engine/data/JsonUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = (engine::Debug::SilenceSink(), true);
  (void)silenced;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    // Once written, a record reads back the same (the first read may normalise the text).
    TuningData written(TuningData(text).ToJson());
    if (!(TuningData(written.ToJson()) == written)) __builtin_trap();
  } catch (const engine::JsonError&) {
    // Not a record: the readers treat it as damaged.
  }
  return 0;
}
