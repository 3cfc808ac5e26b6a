// Feeds arbitrary bytes to the tuning record readers: as a stored preference text (Base64,
// decipher, gunzip, JSON) and as a room message (gunzip, JSON), the two ways foreign bytes reach
// them. Raw bytes rarely pass the Base64, cipher and gzip checks, so the first byte may instead
// ask for the rest to be encoded as the writers would, which takes it straight to the JSON reader.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "backend/TuningData.h"
#include "backend/TuningDataStore.h"
#include "backend/Zipper.h"
#include "engine/core/Debug.h"
#include "engine/data/JsonUtility.h"

namespace {

void ReadStored(std::string_view text) {
  TuningDataRead read = TuningDataStore::Read(text);
  if (read.status == TuningDataRead::Status::Record) {
    // Whatever was read must write back and read again the same.
    auto stored = TuningDataStore::Write(read.data);
    if (!stored || !(TuningDataStore::Read(*stored).data == read.data)) __builtin_trap();
  }
}

void ReadMessage(std::span<const std::uint8_t> bytes) {
  auto json = Zipper::UnzipToString(bytes);
  if (!json) return;
  try {
    TuningData record(*json);
    // Once written, a record reads back the same.
    if (!(TuningData(record.ToJson()) == record)) __builtin_trap();
  } catch (const engine::JsonError&) {
    // Not a record: the tuning manager ignores the message.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = (engine::Debug::SilenceSink(), true);
  (void)silenced;
  if (size == 0) return 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
  switch (data[0] & 3) {
    case 0:
      ReadStored(text);
      break;
    case 1:
      ReadStored(TuningDataStore::ToBase64(Zipper::EncryptBytes(Zipper::Zip(text))));
      break;
    case 2:
      ReadMessage(rest);
      break;
    default:
      ReadMessage(Zipper::Zip(text));
      break;
  }
  return 0;
}
