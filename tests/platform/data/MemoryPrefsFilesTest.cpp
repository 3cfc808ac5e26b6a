// The fuzz target opens the preferences store on memory files; what it finds there must be what
// the same bytes on disk give, or the fuzzing searches a store the game never opens.
#include "engine/data/MemoryPrefsFiles.h"

#include <gtest/gtest.h>

#include <string>

#include "DataTestFixture.h"
#include "engine/data/PrefsStore.h"

namespace {

using engine::PrefEntries;
using engine::PrefsStore;

// Opens the same bytes through the disk and through memory files, and reduces each attempt to an
// Outcome, so that both can be compared field by field.
class MemoryPrefsFilesTest : public DataTest {
 protected:
  // A store of `count` committed entries, closed so its journal is folded in.
  std::string SavedStore(int count) {
    // A folder of its own lets the store be removed with any side files once its bytes are read.
    const auto file = dir_ / "made" / "prefs.sqlite3";
    {
      PrefEntries entries;
      auto store = PrefsStore::Open(file, entries);
      std::vector<engine::PrefValue> values;
      std::vector<std::string> keys;
      for (int i = 0; i < count; ++i) {
        keys.push_back("key" + std::to_string(i));
        values.emplace_back(std::string(120, static_cast<char>('a' + i % 26)));
      }
      std::vector<PrefsStore::Change> changes;
      // A change points into values, so this loop runs only after that vector is full; growing it
      // further could move the strings and leave the pointers dangling.
      for (int i = 0; i < count; ++i) changes.push_back({keys[i], &values[i]});
      EXPECT_EQ(store->Commit(false, changes), PrefsStore::CommitResult::Ok);
    }
    std::string bytes = ReadFile(file);
    std::filesystem::remove_all(file.parent_path());
    return bytes;
  }

  struct Outcome {
    bool opened = false;
    PrefEntries entries;
    // True when the file was renamed with the damaged- suffix instead of being used as it was.
    bool setAside = false;
  };

  Outcome OnDisk(const std::string& bytes) {
    const auto folder = dir_ / "disk";
    // Clears the previous case, whose set-aside file would otherwise be found again.
    std::filesystem::remove_all(folder);
    WriteFile(folder / "prefs.sqlite3", bytes);
    Outcome outcome;
    // The returned store is a temporary and closes at the end of this statement, before the folder
    // is listed; the entries were already copied out.
    outcome.opened = PrefsStore::Open(folder / "prefs.sqlite3", outcome.entries) != nullptr;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      outcome.setAside = outcome.setAside || entry.path().filename().string().starts_with("prefs.sqlite3.damaged-");
    return outcome;
  }

  static Outcome InMemory(const std::string& bytes) {
    // A new set of files for each call, so nothing has to be cleared between cases.
    engine::MemoryPrefsFiles files;
    const std::filesystem::path file = "/memory/prefs.sqlite3";
    files.Write(file, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    Outcome outcome;
    outcome.opened = PrefsStore::Open(file, outcome.entries, files) != nullptr;
    for (const auto& name : files.Names())
      outcome.setAside = outcome.setAside || name.starts_with("/memory/prefs.sqlite3.damaged-");
    return outcome;
  }
};

TEST_F(MemoryPrefsFilesTest, TheSameBytesOpenAlikeOnDiskAndInMemory) {
  const std::string saved = SavedStore(300);
  ASSERT_GT(saved.size(), 4096u * 4);
  std::string torn = saved;
  // Integer division rounds down to a page start: with 11 pages of 4096 bytes, 11 / 2 gives page
  // 5, at offset 20480.
  const size_t middle = saved.size() / 4096 / 2 * 4096;
  for (size_t i = 0; i < 64; ++i) torn[middle + i] = static_cast<char>(0x3C + i);
  const struct {
    const char* name;
    std::string bytes;
    bool damaged;
  } cases[] = {
      {"a whole store", saved, false},
      {"cut after a page", saved.substr(0, middle), true},
      {"garbage over a middle page", torn, true},
      {"not a database", std::string(5000, 'x'), true},
      {"an empty file", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome disk = OnDisk(c.bytes);
    const Outcome memory = InMemory(c.bytes);
    EXPECT_TRUE(disk.opened);
    EXPECT_EQ(memory.opened, disk.opened);
    // The disk result is held against the table and the memory result against the disk, so the
    // table also proves that each case does the damage it claims.
    EXPECT_EQ(disk.setAside, c.damaged);
    EXPECT_EQ(memory.setAside, disk.setAside);
    // This holds for damaged bytes too: both ways must salvage the same rows.
    EXPECT_EQ(memory.entries, disk.entries);
  }
}

TEST_F(MemoryPrefsFilesTest, CommitsSurviveReopeningTheMemoryStore) {
  engine::MemoryPrefsFiles files;
  const std::filesystem::path file = "/memory/prefs.sqlite3";
  // Changes carry pointers to values, so these must live until Commit returns.
  const engine::PrefValue number = 7;
  const engine::PrefValue text = std::string("night");
  {
    PrefEntries entries;
    auto store = PrefsStore::Open(file, entries, files);
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->Commit(false, {{"laps", &number}, {"name", &text}}), PrefsStore::CommitResult::Ok);
    // A null value pointer deletes the key, which leaves only "name" after reopening.
    ASSERT_EQ(store->Commit(false, {{"laps", nullptr}}), PrefsStore::CommitResult::Ok);
  }
  // The first store has closed with its block, so this one starts from an empty map and sees only
  // what the memory files hold.
  PrefEntries entries;
  ASSERT_NE(PrefsStore::Open(file, entries, files), nullptr);
  EXPECT_EQ(entries, (PrefEntries{{"name", std::string("night")}}));
  // Nothing reached the disk.
  EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

}  // namespace
