#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// One preference value as stored: an int, a float or a text.
using PrefValue = std::variant<int, float, std::string>;
using PrefEntries = std::map<std::string, PrefValue, std::less<>>;

/// Where the store's files live. The disk in the game; memory for the fuzz target, so an input
/// costs no system calls. The SQLite VFS it names must see the same files as its calls.
class PrefsFileSystem {
 public:
  virtual ~PrefsFileSystem() = default;
  virtual bool Exists(const std::filesystem::path& file) const = 0;
  /// The size in bytes, or -1 when there is no such file.
  virtual std::intmax_t Size(const std::filesystem::path& file) const = 0;
  virtual std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual void CreateDirectories(const std::filesystem::path& folder) = 0;
  /// The SQLite VFS to open the files with; null for SQLite's default.
  virtual const char* VfsName() const { return nullptr; }

  static PrefsFileSystem& Disk();
};

/// The preferences file: an SQLite database in WAL mode whose every commit is one transaction,
/// so a process killed at any moment leaves the previous or the new committed state.
class PrefsStore {
 public:
  /// One change of a commit: a new value, or a deletion when value is null.
  struct Change {
    std::string_view key;
    const PrefValue* value = nullptr;
  };
  enum class CommitResult { Ok, Failed, Damaged };

  /// Opens or creates the store and reads its entries into `entries`. A file that is not a
  /// database or is damaged is moved aside (never deleted) with one error; every entry that can
  /// still be read from it is written into the new store, and what was kept is logged. Returns
  /// null, after logging an error, when no store can be opened at all.
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file, PrefEntries& entries,
                                          PrefsFileSystem& files = PrefsFileSystem::Disk());

  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  /// Applies the changes in one transaction (after deleting every entry when clearAll).
  /// Failed and Damaged leave the file as it was; Damaged means the file must be replaced.
  CommitResult Commit(bool clearAll, const std::vector<Change>& changes);
  /// Text of the last failure, for log messages.
  const std::string& lastError() const { return lastError_; }

  /// Moves a damaged store file (and its journal files) aside and logs one error saying why.
  /// Returns false when it could not be moved; the file is then left alone.
  static bool MoveAside(const std::filesystem::path& file, std::string_view reason,
                        std::string_view outcome = "the preferences start empty",
                        PrefsFileSystem& files = PrefsFileSystem::Disk());

  /// The entries that can still be read from a damaged store file, read-only: row by row from
  /// the first key on and from the last key back, so damage in the middle loses only its own rows.
  static PrefEntries Salvage(const std::filesystem::path& file, PrefsFileSystem& files = PrefsFileSystem::Disk());

 private:
  explicit PrefsStore(PrefsFileSystem& files) : files_(files) {}
  enum class OpenResult { Ok, Damaged, Failed };
  /// Connects, checks the file, prepares the statements and reads the entries, stopping at the
  /// first phase that does not succeed.
  OpenResult OpenFile(const std::filesystem::path& file, PrefEntries& entries);
  OpenResult Connect(const std::filesystem::path& file);
  OpenResult CheckIntegrity();
  OpenResult PrepareStatements();
  OpenResult ReadEntries(PrefEntries& entries);
  /// Damaged or Failed, by the last SQLite code.
  OpenResult Failure() const;
  bool Exec(const char* sql);
  bool Step(sqlite3_stmt* statement);
  void Close();

  PrefsFileSystem& files_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  int lastCode_ = 0;
  std::string lastError_;
};

}  // namespace engine
