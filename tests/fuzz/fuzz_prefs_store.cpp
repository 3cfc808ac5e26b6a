// Feeds arbitrary bytes to the preferences store as its file: opening checks it, salvages what a
// damaged one still holds, sets it aside and starts a new one; nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/data/PrefsStore.h"

namespace {

std::filesystem::path Dir() {
  static const std::filesystem::path dir = [] {
    engine::Debug::SilenceSink();
    // A memory-backed folder where there is one: every input is written and flushed to disk.
    std::error_code ec;
    const auto base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                    : std::filesystem::temp_directory_path();
    auto made = base / "moonlane-fuzz-prefs-store";
    std::filesystem::create_directories(made);
    return made;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path dir = Dir();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove(entry.path(), ec);
  const std::filesystem::path file = dir / "prefs.sqlite3";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::PrefEntries entries;
  auto store = engine::PrefsStore::Open(file, entries);
  if (store) {
    engine::PrefValue value = 1;
    (void)store->Commit(false, {{"fuzz", &value}});
  }
  return 0;
}
