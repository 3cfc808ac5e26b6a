/*
 * Keeps typed preferences in one SQLite table and recovers what it can from a damaged file. Open
 * connects, checks the file, prepares the statements and reads the rows; Commit later writes
 * changes through those statements in a single transaction. Each SQLite step leaves its code and
 * message in lastCode_ and lastError_, from which Failure tells damage from other errors. Only
 * damage leads to Salvage and MoveAside, after which Open tries once more with a new file. File
 * operations go through PrefsFileSystem, so the same code runs on disk or on another
 * implementation.
 */
#include "engine/data/PrefsStore.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/LogCategory.h"

namespace engine {
namespace {

constexpr LogCategory kLog{"PlayerPrefs"};

// These numbers are stored in the kind column, so changing one would make existing rows read as
// another type.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;  // stored as the 32-bit pattern, so NaN and -0 survive
constexpr int kKindString = 2;

bool IsDamageCode(int code) {
  // Extended codes keep the primary code in the low byte: 267, SQLITE_CORRUPT_VTAB, gives 11,
  // SQLITE_CORRUPT.
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Uses the error_code overloads throughout, so a file system error becomes a return value and not
// an exception. A file that cannot be examined counts as missing, with size -1.
class DiskFileSystem final : public PrefsFileSystem {
 public:
  bool Exists(const std::filesystem::path& file) const override {
    std::error_code ignored;
    return std::filesystem::exists(file, ignored);
  }
  std::intmax_t Size(const std::filesystem::path& file) const override {
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    return error ? -1 : static_cast<std::intmax_t>(size);
  }
  std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return error;
  }
  void CreateDirectories(const std::filesystem::path& folder) override {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
  }
};

// The stamp only counts whole seconds, so a second copy within the same second gets "-2", the next
// "-3". The "-wal" name is tested too because MoveAside puts the journal there.
std::string AsideName(const std::filesystem::path& file, const PrefsFileSystem& files) {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = file.string() + ".damaged-" + stamp;
  std::string name = base;
  // Never overwrite an earlier aside copy.
  for (int n = 2; files.Exists(name) || files.Exists(name + "-wal"); ++n) {
    name = base + "-" + std::to_string(n);
  }
  return name;
}

}  // namespace

PrefsFileSystem& PrefsFileSystem::Disk() {
  static DiskFileSystem disk;
  return disk;
}

// Returns null when the preferences can only live in memory. A damaged file on the first pass is
// salvaged and moved away, and the second pass creates a new one; any other failure ends at once
// and leaves the file where it is.
std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file, PrefEntries& entries,
                                             PrefsFileSystem& files) {
  files.CreateDirectories(file.parent_path());
  // SQLite takes an empty file for an empty store: say so rather than start a new account unseen.
  if (files.Size(file) == 0)
    kLog.Warning("The preferences store " + file.string() + " is an empty file; the preferences start empty.");
  PrefEntries salvaged;
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::unique_ptr<PrefsStore> store(new PrefsStore(files));
    // A failed read may have added some rows already; each attempt starts without them.
    entries.clear();
    auto result = store->OpenFile(file, entries);
    if (result == OpenResult::Ok) {
      if (salvaged.empty()) return store;
      std::vector<Change> changes;
      // The changes point into salvaged, so it may be moved into entries only after the commit.
      for (const auto& [key, value] : salvaged) changes.push_back({key, &value});
      // A failed commit is only logged: the caller still gets the kept entries and a usable store.
      if (store->Commit(false, changes) != CommitResult::Ok)
        kLog.Error("Could not write the kept entries into the new preferences store (" + store->lastError() + ").");
      std::string keys;
      for (const auto& [key, value] : salvaged) keys += (keys.empty() ? "" : ", ") + key;
      kLog.Warning(std::to_string(salvaged.size()) + " entries of the damaged preferences store were kept: " + keys +
                   ". The entries on its damaged part are lost.");
      entries = std::move(salvaged);
      return store;
    }
    // Copied first, as the reset destroys the store that holds it. The reset also closes the
    // connection before the file is read again and renamed.
    std::string reason = store->lastError_;
    store.reset();
    if (result == OpenResult::Failed) {
      kLog.Error("Could not open the preferences store " + file.string() + " (" + reason +
                 "); preferences are kept in memory only.");
      return nullptr;
    }
    if (attempt == 0) {
      // Has to come before MoveAside, while the file and its journal still have the names SQLite
      // expects.
      salvaged = Salvage(file, files);
      std::string outcome = salvaged.empty() ? "nothing in it could be read; the preferences start empty"
                                             : "the entries still readable go into a new store";
      if (!MoveAside(file, reason, outcome, files)) return nullptr;
    }
    if (attempt == 1) {
      kLog.Error("A new preferences store at " + file.string() + " is damaged at once (" +
                 reason + "); preferences are kept in memory only.");
    }
  }
  entries.clear();
  return nullptr;
}

// Each step needs the one before it, and the first failure skips the rest. The check comes before
// the table is created or a row is trusted.
PrefsStore::OpenResult PrefsStore::OpenFile(const std::filesystem::path& file, PrefEntries& entries) {
  OpenResult result = Connect(file);
  if (result == OpenResult::Ok) result = CheckIntegrity();
  if (result == OpenResult::Ok) result = PrepareStatements();
  if (result == OpenResult::Ok) result = ReadEntries(entries);
  return result;
}

PrefsStore::OpenResult PrefsStore::Failure() const {
  return IsDamageCode(lastCode_) ? OpenResult::Damaged : OpenResult::Failed;
}

PrefsStore::OpenResult PrefsStore::Connect(const std::filesystem::path& file) {
  lastCode_ = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, files_.VfsName());
  if (lastCode_ != SQLITE_OK) {
    lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(lastCode_);
    return Failure();
  }
  // From here on codes may be extended ones, so comparisons with a primary code must mask the low
  // byte.
  sqlite3_extended_result_codes(db_, 1);
  // Waits up to two seconds for another connection's lock before giving up with a busy error.
  sqlite3_busy_timeout(db_, 2000);
  // WAL with synchronous=NORMAL: a commit is atomic and survives the process dying; checkpoints sync.
  if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL")) return Failure();
  return OpenResult::Ok;
}

// quick_check answers with a single row "ok" when it finds nothing, otherwise with rows that
// describe problems. The first row is enough to decide.
PrefsStore::OpenResult PrefsStore::CheckIntegrity() {
  sqlite3_stmt* check = nullptr;
  lastCode_ = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (lastCode_ != SQLITE_OK) {
    lastError_ = sqlite3_errmsg(db_);
    return Failure();
  }
  std::string verdict;
  lastCode_ = sqlite3_step(check);
  if (lastCode_ == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(check, 0);
    verdict = text ? reinterpret_cast<const char*>(text) : "";
    // A row is the expected result here, so it is turned into OK for the test after the finalize.
    lastCode_ = SQLITE_OK;
  } else {
    lastError_ = sqlite3_errmsg(db_);
  }
  sqlite3_finalize(check);
  if (lastCode_ != SQLITE_OK) return Failure();
  if (verdict != "ok") {
    // No SQLite call failed, so the code is set by hand to keep lastCode_ in line with the Damaged
    // result.
    lastCode_ = SQLITE_CORRUPT;
    lastError_ = "integrity check: " + verdict.substr(0, 200);
    return OpenResult::Damaged;
  }
  return OpenResult::Ok;
}

// The table must exist first, as preparing a statement checks the names in it. The value column
// has no declared type, so SQLite keeps numbers and texts as they were bound.
PrefsStore::OpenResult PrefsStore::PrepareStatements() {
  if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
            "WITHOUT ROWID")) {
    return Failure();
  }
  struct Statement {
    sqlite3_stmt** target;
    const char* sql;
  };
  const Statement statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_,
       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
      {&clear_, "DELETE FROM prefs"},
  };
  for (const auto& statement : statements) {
    // The flag tells SQLite that the statements are kept for long. If one fails, those already
    // prepared are released by Close.
    lastCode_ = sqlite3_prepare_v3(db_, statement.sql, -1, SQLITE_PREPARE_PERSISTENT, statement.target, nullptr);
    if (lastCode_ != SQLITE_OK) {
      lastError_ = sqlite3_errmsg(db_);
      // A database whose table has another shape is not our store: treat it as damaged.
      return (lastCode_ & 0xff) == SQLITE_ERROR ? OpenResult::Damaged : Failure();
    }
  }
  return OpenResult::Ok;
}

PrefsStore::OpenResult PrefsStore::ReadEntries(PrefEntries& entries) {
  sqlite3_stmt* select = nullptr;
  lastCode_ = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
  if (lastCode_ != SQLITE_OK) {
    lastError_ = sqlite3_errmsg(db_);
    return Failure();
  }
  while ((lastCode_ = sqlite3_step(select)) == SQLITE_ROW) {
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    // The length comes from SQLite and not from a terminator, so a key with a zero byte inside
    // stays whole. The text is fetched before its length, since fetching may convert the value.
    std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    sqlite3_int64 number = sqlite3_column_int64(select, 2);
    switch (sqlite3_column_int(select, 1)) {
      case kKindInt:
        // A number outside the int range, such as 2147483648, is skipped rather than cut down to a
        // wrong value.
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
          entries[std::move(key)] = static_cast<int>(number);
        }
        break;
      case kKindFloat:
        // The column holds the bit pattern: 1065353216 is 0x3F800000 and comes back as 1.0f.
        entries[std::move(key)] = std::bit_cast<float>(static_cast<std::uint32_t>(number));
        break;
      case kKindString: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
        entries[std::move(key)] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 2)));
        break;
      }
      default:
        break;  // a row we did not write: skip it
    }
  }
  // Read before the finalize, as later calls on the connection can replace the message.
  if (lastCode_ != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
  sqlite3_finalize(select);
  if (lastCode_ != SQLITE_DONE) return Failure();
  lastCode_ = SQLITE_OK;
  return OpenResult::Ok;
}

PrefsStore::~PrefsStore() { Close(); }

void PrefsStore::Close() {
  // Finalizing null does nothing, so this also works for a store that failed half-way through
  // opening. Setting the pointers to null afterwards makes a second Close harmless.
  for (sqlite3_stmt* statement : {begin_, commit_, rollback_, upsert_, erase_, clear_}) sqlite3_finalize(statement);
  begin_ = commit_ = rollback_ = upsert_ = erase_ = clear_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PrefsStore::Exec(const char* sql) {
  char* message = nullptr;
  lastCode_ = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (lastCode_ == SQLITE_OK) return true;
  lastError_ = message ? message : sqlite3_errstr(lastCode_);
  // SQLite allocated the message, so it must free it; lastError_ already has its own copy.
  sqlite3_free(message);
  return false;
}

// Runs a statement to its end and makes it ready for reuse. The message is taken before the reset,
// and clearing the bindings drops the pointers into the caller's texts that Commit bound.
bool PrefsStore::Step(sqlite3_stmt* statement) {
  lastCode_ = sqlite3_step(statement);
  bool ok = lastCode_ == SQLITE_DONE || lastCode_ == SQLITE_ROW;
  if (!ok) lastError_ = sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return ok;
}

// All or nothing: the wipe and the changes share one transaction, and a failure at any step undoes
// them all. The wipe goes first, otherwise it would delete the rows just written.
PrefsStore::CommitResult PrefsStore::Commit(bool clearAll, const std::vector<Change>& changes) {
  auto failed = [this]() {
    // The rollback goes through Step, which overwrites both fields, so the original error is saved
    // and put back.
    int code = lastCode_;
    std::string error = lastError_;
    // Autocommit is off only inside a transaction. SQLite may have rolled back by itself, or BEGIN
    // may have failed, and then there is nothing to undo.
    if (sqlite3_get_autocommit(db_) == 0) Step(rollback_);
    lastCode_ = code;
    lastError_ = std::move(error);
    return IsDamageCode(code) ? CommitResult::Damaged : CommitResult::Failed;
  };
  if (!Step(begin_)) return failed();
  if (clearAll && !Step(clear_)) return failed();
  for (const auto& change : changes) {
    sqlite3_stmt* statement = change.value ? upsert_ : erase_;
    // SQLITE_STATIC means that SQLite makes no copy; the key must stay unchanged until Step has
    // cleared the bindings.
    sqlite3_bind_text(statement, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
    if (change.value) {
      if (const int* number = std::get_if<int>(change.value)) {
        sqlite3_bind_int(statement, 2, kKindInt);
        sqlite3_bind_int(statement, 3, *number);
      } else if (const float* real = std::get_if<float>(change.value)) {
        sqlite3_bind_int(statement, 2, kKindFloat);
        // Bound as 64 bits because a pattern can exceed the int range: -0.0f is 0x80000000, stored
        // as 2147483648.
        sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(*real));
      } else {
        const auto& text = std::get<std::string>(*change.value);
        sqlite3_bind_int(statement, 2, kKindString);
        sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
    if (!Step(statement)) return failed();
  }
  // A commit that fails because the database is busy leaves the transaction open, so this goes
  // through the rollback as well.
  if (!Step(commit_)) return failed();
  return CommitResult::Ok;
}

// Returns true only when neither the file nor a journal is left at the old names, so a new store
// can be created there.
bool PrefsStore::MoveAside(const std::filesystem::path& file, std::string_view reason, std::string_view outcome,
                           PrefsFileSystem& files) {
  std::string aside = AsideName(file, files);
  std::error_code error = files.Rename(file, aside);
  // An error alone does not stop the move: if the file is no longer there, nothing stands in the
  // way of a new one.
  if (error && files.Exists(file)) {
    kLog.Error("The preferences store " + file.string() + " is damaged (" + std::string(reason) +
               ") and could not be moved aside (" + error.message() + "); preferences are kept in memory only.");
    return false;
  }
  // The journal files belong to the damaged copy: keep them beside it.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path journal = file.string() + suffix;
    // The result is ignored because the next test looks at what counts, whether the journal is
    // still there.
    if (files.Exists(journal)) (void)files.Rename(journal, aside + suffix);
    if (files.Exists(journal)) {
      // A stale journal would be replayed into the new store: leave things as they are.
      kLog.Error("The preferences store " + file.string() + " is damaged (" +
                 std::string(reason) + "); it was moved to " + aside + " but its journal " + journal.string() +
                 " could not be moved; preferences are kept in memory only.");
      return false;
    }
  }
  kLog.Error("The preferences store " + file.string() + " is damaged (" + std::string(reason) +
             "); it was moved to " + aside + " and " + std::string(outcome) + ".");
  return true;
}

// Collects the rows that can still be read and gives an empty result when there are none. Errors
// are not reported; they only end the reading early.
PrefEntries PrefsStore::Salvage(const std::filesystem::path& file, PrefsFileSystem& files) {
  PrefEntries kept;
  sqlite3* db = nullptr;
  // Read-only: the damaged file is set aside afterwards as it was found; its journal still counts.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, files.VfsName()) != SQLITE_OK) {
    // A failed open can still hand back a handle; closing null does nothing.
    sqlite3_close_v2(db);
    return kept;
  }
  // Lets a file shorter than its header says be read as far as it goes.
  sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
  // Reading from both ends gets around a bad spot. If the page with "m" cannot be read, the first
  // pass keeps the keys before that page and the second those after it. Keys are stored in order,
  // so no sorting pass has to read everything first.
  for (const char* sql : {"SELECT key, kind, value FROM prefs ORDER BY key ASC",
                          "SELECT key, kind, value FROM prefs ORDER BY key DESC"}) {
    sqlite3_stmt* select = nullptr;
    // No statement was made, so there is nothing to finalize before leaving the loop.
    if (sqlite3_prepare_v2(db, sql, -1, &select, nullptr) != SQLITE_OK) break;
    // Each row is kept as soon as it is read; the first unreadable page ends this direction.
    while (sqlite3_step(select) == SQLITE_ROW) {
      const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
      // A row without a key cannot be assigned to an entry and is passed over.
      if (!keyText) continue;
      std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(select, 0)));
      sqlite3_int64 number = sqlite3_column_int64(select, 2);
      switch (sqlite3_column_int(select, 1)) {
        case kKindInt:
          if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            kept.emplace(std::move(key), static_cast<int>(number));
          break;
        case kKindFloat:
          // A damaged row can hold any number, so one that does not fit 32 bits is dropped. As
          // emplace keeps an existing entry, the second pass never replaces a value from the
          // first.
          if (number >= 0 && number <= std::numeric_limits<std::uint32_t>::max())
            kept.emplace(std::move(key), std::bit_cast<float>(static_cast<std::uint32_t>(number)));
          break;
        case kKindString: {
          const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
          kept.emplace(std::move(key), std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 2))));
          break;
        }
        default:
          break;
      }
    }
    sqlite3_finalize(select);
  }
  sqlite3_close_v2(db);
  return kept;
}

}  // namespace engine
