// Feeds arbitrary bytes to the tuning record readers: as a stored preference text (Base64,
// decipher, gunzip, JSON) and as a room message (gunzip, JSON), the two ways foreign bytes
// reach them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "backend/TuningData.h"
#include "backend/TuningDataStore.h"
#include "backend/Zipper.h"
#include "engine/core/Debug.h"
#include "engine/data/JsonUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = (engine::Debug::SilenceSink(), true);
  (void)silenced;

  std::string_view text(reinterpret_cast<const char*>(data), size);
  TuningDataRead read = TuningDataStore::Read(text);
  if (read.status == TuningDataRead::Status::Record) {
    // Whatever was read must write back and read again the same.
    auto stored = TuningDataStore::Write(read.data);
    if (!stored || !(TuningDataStore::Read(*stored).data == read.data)) __builtin_trap();
  }

  auto json = Zipper::UnzipToString(std::span(data, size));
  if (json) {
    try {
      TuningData record(*json);
      (void)record.ToJson();
    } catch (const engine::JsonError&) {
      // Not a record: the tuning manager ignores the message.
    }
  }
  return 0;
}
