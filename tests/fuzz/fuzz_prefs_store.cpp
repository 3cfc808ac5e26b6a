// Feeds arbitrary bytes to the preferences store as its file: opening checks it, salvages what a
// damaged one still holds, sets it aside and starts a new one; nothing may crash or hang. The
// files live in memory (the same store code, a VFS of our own), so an input costs no system calls.
#include <cstddef>
#include <cstdint>

#include <sqlite3.h>

#include "engine/core/Debug.h"
#include "engine/data/MemoryPrefsFiles.h"
#include "engine/data/PrefsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::MemoryPrefsFiles& files = [] () -> engine::MemoryPrefsFiles& {
    engine::Debug::SilenceSink();
    // Pages from one fixed buffer instead of the sanitizer's allocator, which costs the most here.
    static std::uint64_t pages[(4096 + 512) * 128 / 8];
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, pages, 4096 + 512, 128);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    static engine::MemoryPrefsFiles made;
    return made;
  }();
  files.Clear();
  const std::filesystem::path file = "/prefs/prefs.sqlite3";
  files.Write(file, data, size);
  engine::PrefEntries entries;
  auto store = engine::PrefsStore::Open(file, entries, files);
  if (store) {
    engine::PrefValue value = 1;
    (void)store->Commit(false, {{"fuzz", &value}});
  }
  return 0;
}
