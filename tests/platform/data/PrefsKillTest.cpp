#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "DataTestFixture.h"
#include "engine/data/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

constexpr int kKeys = 8;

std::string Key(int i) { return "key" + std::to_string(i); }

// Every flush writes one generation into all keys; the text entries are long enough to spread
// each commit over several pages and to make the journal checkpoint now and then.
std::string Text(int generation, int key) {
  return std::to_string(generation) + ":" + std::string(static_cast<size_t>(300 + 200 * key), static_cast<char>('a' + key));
}

// The child: flushes generation after generation, reporting each one after Save returned, until killed.
[[noreturn]] void FlushForever(const std::filesystem::path& dir, int reportFd) {
  engine::DataPaths::SetDataDir(dir);
  int generation = PlayerPrefs::GetInt("generation");
  for (;;) {
    ++generation;
    PlayerPrefs::SetInt("generation", generation);
    for (int k = 0; k < kKeys; ++k) {
      PlayerPrefs::SetInt(Key(k), generation);
      PlayerPrefs::SetString(Key(k) + "text", Text(generation, k));
    }
    PlayerPrefs::Save();
    if (write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(3);
  }
}

std::string IntegrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close_v2(db);
  return verdict;
}

class PrefsKillTest : public DataTest {};

TEST_F(PrefsKillTest, AKillDuringFlushesLeavesTheOldOrTheNewState) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  int acknowledged = 0;  // the last generation whose Save returned in some child
  int killedMidRun = 0;
  for (int cycle = 0; cycle < 200; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    Restart();  // no open database may cross the fork
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      FlushForever(dir_, pipeFds[1]);
    }
    close(pipeFds[1]);
    // Most kills land inside a burst (after the first flush); some hit the start-up and recovery.
    bool duringStartUp = cycle % 8 == 0;
    int generation = 0;
    int reported = 0;
    if (!duringStartUp) {
      ASSERT_EQ(read(pipeFds[0], &generation, sizeof generation), static_cast<ssize_t>(sizeof generation));
      acknowledged = generation;
      ++reported;
    }
    usleep(static_cast<useconds_t>(delayMicros(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";
    while (read(pipeFds[0], &generation, sizeof generation) == sizeof generation) {
      acknowledged = generation;
      ++reported;
    }
    close(pipeFds[0]);
    if (reported > 0) ++killedMidRun;

    if (!std::filesystem::exists(StoreFile())) {
      ASSERT_EQ(acknowledged, 0);  // killed before the first open
      continue;
    }
    ASSERT_EQ(IntegrityCheck(StoreFile()), "ok");
    engine::DataPaths::SetDataDir(dir_);
    int stored = PlayerPrefs::GetInt("generation");
    // Acknowledged flushes are kept; at most the one in flight is added.
    ASSERT_TRUE(stored == acknowledged || stored == acknowledged + 1) << stored << " vs " << acknowledged;
    for (int k = 0; k < kKeys; ++k) {
      ASSERT_EQ(PlayerPrefs::GetInt(Key(k)), stored);
      ASSERT_EQ(PlayerPrefs::GetString(Key(k) + "text"), stored == 0 ? "" : Text(stored, k));
    }
    acknowledged = stored;
  }
  engine::ResetAll();
  EXPECT_GE(killedMidRun, 175);
}

}  // namespace
