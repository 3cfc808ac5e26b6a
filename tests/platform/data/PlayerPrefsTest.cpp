/*
 * Tests the preference store end to end: values live in memory, reach the SQLite file through Save
 * or a flush on pause or quit, and are read back after Restart, which drops what was not written.
 * The later tests damage the file, under an open store or before it is opened. They check that it
 * is moved aside, that readable rows are carried into a new store and that the log tells of it.
 * The helpers build damaged bytes from a real store, and the tests then put those bytes in place
 * of the file.
 */
#include "engine/data/PlayerPrefs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "DataTestFixture.h"
#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"

using engine::PlayerPrefs;

namespace {

class PlayerPrefsTest : public DataTest {};

TEST_F(PlayerPrefsTest, SavedEntriesSurviveARestartAndUnsavedOnesDoNot) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  PlayerPrefs::SetInt("Currency", 5000);
  PlayerPrefs::SetInt("Lowest", std::numeric_limits<int>::min());
  PlayerPrefs::SetFloat("ContrSens", 0.1f);
  PlayerPrefs::SetFloat("NegativeZero", -0.0f);
  // NaN is unequal to itself, so the check after the restart compares bits.
  PlayerPrefs::SetFloat("NaN", nan);
  PlayerPrefs::SetString("Nickname", "Ünïcødé \"quoted\"");
  // The explicit lengths keep the embedded nul; built from the bare literal, the key would end at
  // "with".
  PlayerPrefs::SetString(std::string("with\0nul", 8), std::string("a\0b", 3));
  PlayerPrefs::SetString("Empty", "");
  PlayerPrefs::Save();
  PlayerPrefs::SetInt("Currency", 1);        // changed after the save
  PlayerPrefs::SetInt("NeverSaved", 3);      // added after the save
  PlayerPrefs::DeleteKey("Nickname");        // deleted after the save

  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5000);
  EXPECT_EQ(PlayerPrefs::GetInt("Lowest"), std::numeric_limits<int>::min());
  EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefs::GetFloat("ContrSens")), std::bit_cast<uint32_t>(0.1f));
  EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefs::GetFloat("NegativeZero")), std::bit_cast<uint32_t>(-0.0f));
  EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefs::GetFloat("NaN")), std::bit_cast<uint32_t>(nan));
  EXPECT_EQ(PlayerPrefs::GetString("Nickname"), "Ünïcødé \"quoted\"");
  EXPECT_EQ(PlayerPrefs::GetString(std::string("with\0nul", 8)), std::string("a\0b", 3));
  EXPECT_TRUE(PlayerPrefs::HasKey("Empty"));
  EXPECT_FALSE(PlayerPrefs::HasKey("NeverSaved"));
}

TEST_F(PlayerPrefsTest, ReadsOfAnotherTypeGiveTheDefault) {
  PlayerPrefs::SetInt("int", 12);
  PlayerPrefs::SetFloat("float", 1.5f);
  PlayerPrefs::SetString("string", "12");
  PlayerPrefs::Save();
  // The first pass reads from memory and the second from the file, which must therefore record
  // each entry's type along with its value.
  for (bool restarted : {false, true}) {
    if (restarted) Restart();
    SCOPED_TRACE(restarted ? "after restart" : "in memory");
    // The text "12" is not parsed as a number; the stored type alone decides.
    EXPECT_EQ(PlayerPrefs::GetInt("string", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("float", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("int", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("string", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("int", "def"), "def");
    EXPECT_EQ(PlayerPrefs::GetString("float", "def"), "def");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 30), 30);
    EXPECT_TRUE(PlayerPrefs::HasKey("float"));
  }
  // A write of another type replaces the entry and its type.
  PlayerPrefs::SetFloat("int", 3.0f);
  // The entry is now a float, so the old 12 must not come back and the default does.
  EXPECT_EQ(PlayerPrefs::GetInt("int", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("int"), 3.0f);
}

TEST_F(PlayerPrefsTest, DeletionsReachTheFileWithTheNextSave) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::Save();
  // The file already holds this key, so the next save has to remove the row; leaving the key out
  // of the written values would not be enough.
  PlayerPrefs::DeleteKey("a");
  PlayerPrefs::Save();
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

  PlayerPrefs::DeleteAll();
  // Written after the clear and saved with it, so the clear must be applied first or this key
  // would be lost too.
  PlayerPrefs::SetInt("after", 3);
  PlayerPrefs::Save();
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_EQ(PlayerPrefs::GetInt("after"), 3);

  // DeleteAll that is never saved leaves the file alone.
  PlayerPrefs::DeleteAll();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("after"), 3);
}

TEST_F(PlayerPrefsTest, AClearIsSavedOnceAndKeysWrittenAfterItStay) {
  PlayerPrefs::SetInt("old", 1);
  PlayerPrefs::Save();
  PlayerPrefs::DeleteAll();
  // No key is waiting to be written here, so the clear alone must be enough to make Save do work.
  PlayerPrefs::Save();
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("old")) << "a save after a bare DeleteAll empties the file";

  PlayerPrefs::SetInt("old", 1);
  PlayerPrefs::Save();
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("first", 1);
  // If the clear were still pending after this save, the next one would wipe "first" while writing
  // "second".
  PlayerPrefs::Save();
  PlayerPrefs::SetInt("second", 2);
  PlayerPrefs::Save();
  PlayerPrefs::SetInt("third", 3);
  PlayerPrefs::Save();
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("old"));
  EXPECT_EQ(PlayerPrefs::GetInt("first"), 1) << "the clear must not repeat with later saves";
  EXPECT_EQ(PlayerPrefs::GetInt("second"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("third"), 3);
}

// Garbage over the open store's files, in place: the next commit finds the store damaged.
void DamageInPlace(const std::filesystem::path& store) {
  // In its write-ahead mode SQLite keeps recent pages in the -wal file and an index to them in
  // -shm, so all three are hit; those that do not exist are skipped.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::path file = store.string() + suffix;
    if (!std::filesystem::exists(file)) continue;
    auto size = std::filesystem::file_size(file);
    // Opening for both reading and writing does not truncate or replace the file, so the store's
    // open handle meets the garbage.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    // Writes at least one page: a file of 0 bytes gets 4096, one of 20000 gets 20000.
    out << std::string(static_cast<size_t>(std::max<std::uintmax_t>(size, 4096)), '\x5A');
  }
}

TEST_F(PlayerPrefsTest, ACommitOnADamagedStoreStartsANewOneWithEverythingInMemory) {
  PlayerPrefs::SetInt("saved earlier", 1);
  PlayerPrefs::SetString("name", "Racer");
  PlayerPrefs::Save();
  // Left unsaved so that the next Save has something to commit and runs into the damage.
  PlayerPrefs::SetFloat("pending", 0.5f);
  DamageInPlace(StoreFile());

  engine::LogCapture log;
  PlayerPrefs::Save();
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "is damaged"));
  // The same Save call must go on to write the new store, so damage is reported but no failed
  // save.
  EXPECT_FALSE(log.Contains(engine::LogType::Error, "Could not save"));
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("saved earlier"), 1) << "not only the pending keys reach the new store";
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Racer");
  EXPECT_EQ(PlayerPrefs::GetFloat("pending"), 0.5f);
}

TEST_F(PlayerPrefsTest, PausingAndQuittingFlush) {
  PlayerPrefs::SetInt("resumed", 1);
  // Only the restart follows, so the key would survive only if resuming had flushed it.
  engine::Application::NotifyPause(false);  // resuming is no flush point
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("resumed"));

  PlayerPrefs::SetInt("paused", 1);
  engine::Application::NotifyPause(true);
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("paused"), 1);

  // The listeners come back after a reset.
  PlayerPrefs::SetInt("quit", 1);
  engine::Application::NotifyQuit();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("quit"), 1);
}

// Saves entries through the live PlayerPrefs and returns the bytes of the closed file. The data
// folder must already be dir, and it is set again after the reset, which forgets it. The store
// file stays on disk, so a caller has to replace it. Each value is 120 copies of a letter chosen
// by index, such as 'b' for key27, so a reader can check a row from its key alone.
std::string SavedStoreBytes(const std::filesystem::path& dir, int entries) {
  for (int i = 0; i < entries; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(120, 'a' + i % 26));
  PlayerPrefs::Save();
  engine::ResetAll();  // closes the file, folding the journal in
  engine::DataPaths::SetDataDir(dir);
  std::ifstream in(dir / "prefs.sqlite3", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Cut after a whole page, as a file system loses the blocks past a point.
std::string Truncated(const std::filesystem::path& dir) {
  std::string bytes = SavedStoreBytes(dir, 300);
  // Half the pages, rounded down: 11 pages are cut to 5, which is 20480 bytes.
  return bytes.substr(0, bytes.size() / 4096 / 2 * 4096);
}

std::string OverwrittenPages(const std::filesystem::path& dir) {
  std::string bytes = SavedStoreBytes(dir, 300);
  // Every seventh byte from 4096 up to 12288, which is the second and third page; the first page
  // with the file header stays whole.
  for (size_t i = 4096; i < bytes.size() && i < 4096 * 3; i += 7) bytes[i] = static_cast<char>(0xA5);
  return bytes;
}

// 64 garbage bytes over a page in the middle of the file, as a torn write leaves them.
std::string GarbageInTheMiddle(const std::filesystem::path& dir) {
  std::string bytes = SavedStoreBytes(dir, 300);
  // The offset of the middle page's first byte, where SQLite keeps that page's own header, so the
  // page as a whole becomes unreadable.
  const size_t page = bytes.size() / 4096 / 2 * 4096;
  for (size_t i = 0; i < 64; ++i) bytes[page + i] = static_cast<char>(0x3C + i);
  return bytes;
}

TEST_F(PlayerPrefsTest, ADamagedStoreIsMovedAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    // Takes the data folder because some cases build a real store there before damaging its bytes.
    std::string (*make)(const std::filesystem::path& dir);
  };
  // Nothing readable is left in these; damaged stores with readable rows are salvaged below.
  const Case cases[] = {
      {"not a database", [](const std::filesystem::path&) { return std::string("PlayerPrefs\nCurrency=5000\n"); }},
      {"the table's root overwritten", OverwrittenPages},
      {"a wrecked header", [](const std::filesystem::path& dir) {
         std::string bytes = SavedStoreBytes(dir, 300);
         // SQLite's file header is 100 bytes long and opens with a 16-byte signature. That is
         // spared, so the file still looks like a database while the rest of its header is
         // garbage.
         for (size_t i = 16; i < 100; ++i) bytes[i] = static_cast<char>(0xA5);
         return bytes;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Closes the previous case's store and forgets its entries before the file is replaced.
    Restart();
    std::string bytes = c.make(dir_);
    std::filesystem::remove(StoreFile());
    WriteFile(StoreFile(), bytes);

    engine::LogCapture log;
    // The first read opens the store and finds the damage. The second read must not report it
    // again, hence the single error below.
    EXPECT_EQ(PlayerPrefs::GetInt("Currency", -1), -1);
    EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
    ASSERT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "is damaged"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "moved to"));

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      // Side files moved along with the store carry the same prefix, so they are left out and only
      // the main file is counted.
      if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-") &&
          !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm")) {
        aside.push_back(entry.path());
      }
    }
    ASSERT_EQ(aside.size(), 1u);
    // The file is kept byte for byte, so nothing in it is lost by the move.
    EXPECT_EQ(ReadFile(aside[0]), bytes);
    // Removed so that the next case again finds exactly one.
    std::filesystem::remove(aside[0]);

    // The new store works.
    PlayerPrefs::SetInt("Currency", 42);
    PlayerPrefs::Save();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 42);
    // The capture is still running, so an unchanged count shows that the new store was written and
    // reopened without trouble.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  }
}

TEST_F(PlayerPrefsTest, AStoreThatCannotBeOpenedKeepsPreferencesInMemory) {
  WriteFile(dir_ / "blocker", "a file where the data folder should be");
  // A folder cannot be created beneath a regular file, so opening fails here whatever rights the
  // user has.
  engine::DataPaths::SetDataDir(dir_ / "blocker" / "data");
  engine::LogCapture log;
  PlayerPrefs::SetInt("kept", 7);
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 7);
  // The write, the save and the read all need the store, yet its failure is reported once.
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "in memory only"));
}

}  // namespace

// Covers damage that leaves some rows readable. How many survive depends on the page layout, so
// the test counts them on the first pass and holds the log and the reopened store to that number.
TEST_F(PlayerPrefsTest, ADamagedStoreKeepsEveryEntryItCanStillRead) {
  const struct {
    const char* name;
    std::string (*make)(const std::filesystem::path& dir);
  } cases[] = {{"truncated", Truncated}, {"garbage in the middle", GarbageInTheMiddle}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    std::string bytes = c.make(dir_);
    // Clears the intact store along with whatever the previous case set aside, so only the damaged
    // bytes are there to be opened.
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) std::filesystem::remove(entry.path());
    WriteFile(StoreFile(), bytes);

    engine::LogCapture log;
    int kept = 0;
    for (int i = 0; i < 300; ++i) {
      const std::string key = "key" + std::to_string(i);
      if (!PlayerPrefs::HasKey(key)) continue;
      ++kept;
      // A kept row must be whole and belong to its key: key30 has to hold 120 times 'e', as 30 %
      // 26 is 4.
      EXPECT_EQ(PlayerPrefs::GetString(key), std::string(120, 'a' + i % 26)) << key;
    }
    EXPECT_GT(kept, 0) << "the readable rows are kept";
    EXPECT_LT(kept, 300) << "the fixture must damage rows";
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "moved to"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, std::to_string(kept) + " entries of the damaged preferences store were kept"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "are lost"));

    // The kept entries are in the new store, and the damaged file lies aside as it was.
    Restart();
    // Counted again after the restart, since the first count could have come from memory alone.
    int again = 0;
    for (int i = 0; i < 300; ++i) again += PlayerPrefs::HasKey("key" + std::to_string(i)) ? 1 : 0;
    EXPECT_EQ(again, kept);
    // Set when a set-aside main file, not a side file, has exactly the bytes that were written.
    bool aside = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      if (entry.path().filename() != "prefs.sqlite3" && entry.path().filename().string().starts_with("prefs.sqlite3.damaged-") &&
          !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm"))
        aside = aside || ReadFile(entry.path()) == bytes;
    EXPECT_TRUE(aside);
  }
}

// An empty file is no damage: the store starts with no entries, and a warning tells that the file
// was there but held nothing.
TEST_F(PlayerPrefsTest, AnEmptyStoreFileIsSaidToStartEmpty) {
  WriteFile(StoreFile(), "");
  engine::LogCapture log;
  EXPECT_FALSE(PlayerPrefs::HasKey("Currency"));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "is an empty file"));
}
