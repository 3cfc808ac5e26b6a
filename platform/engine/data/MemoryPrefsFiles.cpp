/*
 * Implements a SQLite VFS whose files are byte vectors in a map from name to node. The constructor
 * fills in the function table and registers it under a name of its own; SQLite then calls the free
 * functions here, which reach the map through pAppData and an open file's bytes through its
 * MemoryFile. The class's own methods work on the same nodes, so both sides see each change at
 * once. Time and random bytes are fixed, which makes runs repeatable. The object must outlive
 * every connection that uses its VFS.
 */
#include "engine/data/MemoryPrefsFiles.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

namespace engine {
namespace {

// Larger writes fail as a full disk would, so a hostile header cannot grow a file without bound.
constexpr sqlite3_int64 kMaxFileBytes = sqlite3_int64{64} << 20;

// SQLite allocates the storage and knows only the sqlite3_file at its start, so base has to stay
// the first member for the cast in AsMemory to hold.
struct MemoryFile {
  sqlite3_file base;
  MemoryPrefsFiles* owner = nullptr;
  std::shared_ptr<MemoryPrefsFiles::Node> node;
  std::string name;
  bool deleteOnClose = false;
};

MemoryFile& AsMemory(sqlite3_file* file) { return *reinterpret_cast<MemoryFile*>(file); }
MemoryPrefsFiles& Owner(sqlite3_vfs* vfs) { return *static_cast<MemoryPrefsFiles*>(vfs->pAppData); }

int Close(sqlite3_file* file) {
  MemoryFile& memory = AsMemory(file);
  --memory.node->openCount;
  // This only drops the name from the map; the bytes live until the last shared pointer to the
  // node goes.
  if (memory.deleteOnClose) memory.owner->Remove(memory.name);
  // SQLite frees the raw storage itself but runs no destructor, so the node pointer and the name
  // are released here.
  memory.~MemoryFile();
  return SQLITE_OK;
}

int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
  const auto& bytes = AsMemory(file).node->bytes;
  const auto size = static_cast<sqlite3_int64>(bytes.size());
  // With 100 bytes held, a read of 20 at offset 90 copies 10, zeroes the other 10 and reports a
  // short read. SQLite relies on that zero fill.
  const sqlite3_int64 available = offset >= size ? 0 : std::min<sqlite3_int64>(amount, size - offset);
  if (available > 0) std::memcpy(out, bytes.data() + offset, static_cast<std::size_t>(available));
  if (available == amount) return SQLITE_OK;
  std::memset(static_cast<char*>(out) + available, 0, static_cast<std::size_t>(amount - available));
  return SQLITE_IOERR_SHORT_READ;
}

int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  // Checked before resizing, in 64-bit arithmetic. A write that ends exactly at the limit still
  // passes.
  if (offset < 0 || offset + amount > kMaxFileBytes) return SQLITE_FULL;
  auto& bytes = AsMemory(file).node->bytes;
  const auto end = static_cast<std::size_t>(offset + amount);
  // A write beyond the end fills the gap with zeros, as a sparse file would read.
  if (bytes.size() < end) bytes.resize(end);
  std::memcpy(bytes.data() + offset, data, static_cast<std::size_t>(amount));
  return SQLITE_OK;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  if (size < 0 || size > kMaxFileBytes) return SQLITE_IOERR_TRUNCATE;
  AsMemory(file).node->bytes.resize(static_cast<std::size_t>(size));
  return SQLITE_OK;
}

int Sync(sqlite3_file*, int) { return SQLITE_OK; }

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  *size = static_cast<sqlite3_int64>(AsMemory(file).node->bytes.size());
  return SQLITE_OK;
}

// One process and one connection at a time: every lock is granted.
int Lock(sqlite3_file*, int) { return SQLITE_OK; }
int CheckReservedLock(sqlite3_file*, int* reserved) {
  *reserved = 0;
  return SQLITE_OK;
}
// Tells SQLite that no file control is handled here, so it falls back on its defaults.
int FileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int SectorSize(sqlite3_file*) { return 4096; }
int DeviceCharacteristics(sqlite3_file*) { return 0; }

// The WAL index lives beside the database's bytes, so it moves with the file when renamed.
int ShmMap(sqlite3_file* file, int region, int regionSize, int extend, void volatile** out) {
  // Each region is its own allocation, so the pointers SQLite holds stay valid when the vector
  // grows. Asking for region 2 of an empty list with extend set makes regions 0, 1 and 2, all
  // zeroed.
  auto& regions = AsMemory(file).node->regions;
  *out = nullptr;
  if (region < 0 || regionSize <= 0) return SQLITE_IOERR_SHMMAP;
  if (static_cast<std::size_t>(region) >= regions.size()) {
    // Success with a null pointer is how SQLite learns that the region does not exist yet.
    if (!extend) return SQLITE_OK;
    while (regions.size() <= static_cast<std::size_t>(region)) {
      regions.push_back(std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(regionSize)));
    }
  }
  *out = regions[static_cast<std::size_t>(region)].get();
  return SQLITE_OK;
}
int ShmLock(sqlite3_file*, int, int, int) { return SQLITE_OK; }
void ShmBarrier(sqlite3_file*) {}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
  if (deleteFlag) AsMemory(file).node->regions.clear();
  return SQLITE_OK;
}

// Version 2 is the first with the shared-memory methods, which WAL mode needs. Locking and
// unlocking share one function, as neither keeps any state.
const sqlite3_io_methods kMethods = {
    .iVersion = 2,
    .xClose = Close,
    .xRead = Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = Lock,
    .xUnlock = Lock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
    .xShmMap = ShmMap,
    .xShmLock = ShmLock,
    .xShmBarrier = ShmBarrier,
    .xShmUnmap = ShmUnmap,
    .xFetch = nullptr,
    .xUnfetch = nullptr,
};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  static std::atomic<int> temporaries{0};
  MemoryPrefsFiles& owner = Owner(vfs);
  std::string fileName = name ? std::string(name) : "temporary-" + std::to_string(++temporaries);
  // SQLite passes no name for a temporary file; such a file gets a numbered name, is always
  // created and goes away on close.
  auto node = owner.Find(fileName, (flags & SQLITE_OPEN_CREATE) != 0 || !name);
  // SQLite calls xClose after a failed open if pMethods is set, so it stays null until a
  // MemoryFile really exists.
  file->pMethods = nullptr;
  if (!node) return SQLITE_CANTOPEN;
  auto* memory = new (file) MemoryFile();
  memory->owner = &owner;
  memory->node = std::move(node);
  memory->name = std::move(fileName);
  memory->deleteOnClose = (flags & SQLITE_OPEN_DELETEONCLOSE) != 0 || !name;
  ++memory->node->openCount;
  memory->base.pMethods = &kMethods;
  if (outFlags) *outFlags = flags;
  return SQLITE_OK;
}

// Deleting a name that is not there succeeds too.
int Delete(sqlite3_vfs* vfs, const char* name, int) {
  Owner(vfs).Remove(name);
  return SQLITE_OK;
}

// Size gives -1 for a missing name, so missing and empty files both answer 0.
int Access(sqlite3_vfs* vfs, const char* name, int, int* result) {
  // As on disk, an empty file does not count: SQLite asks this of journals.
  *result = Owner(vfs).Size(name) > 0;
  return SQLITE_OK;
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  std::string_view view(name);
  // The terminating zero needs a byte as well: a buffer of 8 takes a name of at most 7 characters.
  if (size <= 0 || view.size() >= static_cast<std::size_t>(size)) return SQLITE_CANTOPEN;
  std::memcpy(out, view.data(), view.size());
  out[view.size()] = '\0';
  return SQLITE_OK;
}

void* DlOpen(sqlite3_vfs*, const char*) { return nullptr; }
void DlError(sqlite3_vfs*, int size, char* out) {
  if (size > 0) out[0] = '\0';
}
void (*DlSym(sqlite3_vfs*, void*, const char*))(void) { return nullptr; }
void DlClose(sqlite3_vfs*, void*) {}
int Randomness(sqlite3_vfs*, int size, char* out) {
  // The same bytes on each call: 11, 48, 85 and so on, cut to one byte.
  for (int i = 0; i < size; ++i) out[i] = static_cast<char>(i * 37 + 11);
  return size;
}
// Claims the whole wait has passed without waiting.
int Sleep(sqlite3_vfs*, int microseconds) { return microseconds; }
int CurrentTime(sqlite3_vfs*, double* day) {
  *day = 2461040.5;  // a fixed Julian day keeps runs repeatable
  return SQLITE_OK;
}
int GetLastError(sqlite3_vfs*, int, char*) { return 0; }
// The same instant as CurrentTime in milliseconds: 43200000 is half of a day's 86400000, matching
// the .5 there. Change both together.
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* milliseconds) {
  *milliseconds = sqlite3_int64{2461040} * 86400000 + 43200000;
  return SQLITE_OK;
}

}  // namespace

MemoryPrefsFiles::MemoryPrefsFiles() : vfs_(std::make_unique<sqlite3_vfs>()) {
  static std::atomic<int> instances{0};
  // SQLite looks a VFS up by name, so each instance needs a different one. The table keeps a
  // pointer into name_, which must not change while registered.
  name_ = "moonlane-memory-" + std::to_string(++instances);
  *vfs_ = sqlite3_vfs{};
  vfs_->iVersion = 2;
  // The size SQLite allocates per open file; Open builds a MemoryFile in that space.
  vfs_->szOsFile = static_cast<int>(sizeof(MemoryFile));
  vfs_->mxPathname = 1024;
  vfs_->zName = name_.c_str();
  vfs_->pAppData = this;
  vfs_->xOpen = Open;
  vfs_->xDelete = Delete;
  vfs_->xAccess = Access;
  vfs_->xFullPathname = FullPathname;
  vfs_->xDlOpen = DlOpen;
  vfs_->xDlError = DlError;
  vfs_->xDlSym = DlSym;
  vfs_->xDlClose = DlClose;
  vfs_->xRandomness = Randomness;
  vfs_->xSleep = Sleep;
  vfs_->xCurrentTime = CurrentTime;
  vfs_->xGetLastError = GetLastError;
  vfs_->xCurrentTimeInt64 = CurrentTimeInt64;
  // The 0 leaves the default VFS as it is; a connection gets this one only by asking for VfsName.
  sqlite3_vfs_register(vfs_.get(), 0);
}

// Runs before the members are destroyed, so SQLite drops the table while it and its name still
// exist.
MemoryPrefsFiles::~MemoryPrefsFiles() { sqlite3_vfs_unregister(vfs_.get()); }

bool MemoryPrefsFiles::Exists(const std::filesystem::path& file) const { return files_.count(file.string()) != 0; }

std::intmax_t MemoryPrefsFiles::Size(const std::filesystem::path& file) const {
  auto found = files_.find(file.string());
  return found == files_.end() ? -1 : static_cast<std::intmax_t>(found->second->bytes.size());
}

// Moves the node rather than its bytes, so a file open under the old name keeps the same contents.
// A file already at the target name is replaced.
std::error_code MemoryPrefsFiles::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  auto found = files_.find(from.string());
  if (found == files_.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
  auto node = std::move(found->second);
  files_.erase(found);
  files_[to.string()] = std::move(node);
  return {};
}

// Replaces the whole contents, unlike the VFS write of the same name, which patches a range.
void MemoryPrefsFiles::Write(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  Find(file.string(), true)->bytes.assign(data, data + size);
}

std::vector<std::string> MemoryPrefsFiles::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, node] : files_) names.push_back(name);
  return names;
}

std::shared_ptr<MemoryPrefsFiles::Node> MemoryPrefsFiles::Find(const std::string& name, bool create) {
  auto found = files_.find(name);
  if (found != files_.end()) return found->second;
  if (!create) return nullptr;
  auto node = std::make_shared<Node>();
  files_.emplace(name, node);
  return node;
}

}  // namespace engine
