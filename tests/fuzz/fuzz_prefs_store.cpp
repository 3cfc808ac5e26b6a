// Feeds arbitrary bytes to the preferences store as its file: opening checks it, salvages what a
// damaged one still holds, sets it aside and starts a new one; nothing may crash or hang. The
// files live in memory (the same store code, a VFS of our own), so an input costs no system calls.
#include <cstddef>
#include <cstdint>

#include <sqlite3.h>

#include "engine/core/Debug.h"
#include "engine/data/MemoryPrefsFiles.h"
#include "engine/data/PrefsStore.h"

extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void __libc_free(void*);

namespace {

// SQLite's own memory bypasses the sanitizer's allocator, which was most of an input's cost; our
// code still runs on the checked heap. A 16-byte header keeps the size SQLite asks for.
constexpr std::size_t kHeader = 16;
void* Malloc(int size) {
  auto* block = static_cast<std::uint8_t*>(__libc_malloc(static_cast<std::size_t>(size) + kHeader));
  if (!block) return nullptr;
  *reinterpret_cast<std::size_t*>(block) = static_cast<std::size_t>(size);
  return block + kHeader;
}
void Free(void* memory) {
  if (memory) __libc_free(static_cast<std::uint8_t*>(memory) - kHeader);
}
void* Realloc(void* memory, int size) {
  if (!memory) return Malloc(size);
  auto* block = static_cast<std::uint8_t*>(__libc_realloc(static_cast<std::uint8_t*>(memory) - kHeader,
                                                          static_cast<std::size_t>(size) + kHeader));
  if (!block) return nullptr;
  *reinterpret_cast<std::size_t*>(block) = static_cast<std::size_t>(size);
  return block + kHeader;
}
int Size(void* memory) {
  return memory ? static_cast<int>(*reinterpret_cast<std::size_t*>(static_cast<std::uint8_t*>(memory) - kHeader)) : 0;
}
int Roundup(int size) { return (size + 7) & ~7; }
int Init(void*) { return 0; }
void Shutdown(void*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::MemoryPrefsFiles& files = [] () -> engine::MemoryPrefsFiles& {
    engine::Debug::SilenceSink();
    static const sqlite3_mem_methods memory = {Malloc, Free, Realloc, Size, Roundup, Init, Shutdown, nullptr};
    sqlite3_config(SQLITE_CONFIG_MALLOC, &memory);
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
