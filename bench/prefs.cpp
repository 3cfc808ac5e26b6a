// A preference write and flush through PlayerPrefs beside the bare SQLite work it stands for:
// one prepared upsert in one WAL, synchronous=NORMAL transaction on the same database file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Reset.h"
#include "engine/data/DataPaths.h"
#include "engine/data/PlayerPrefs.h"
#include "scenarios/TempDir.h"

namespace {

// The static directory is created on first use and kept until the program exits, so both
// benchmarks work on the same database file.
const std::filesystem::path& BenchDir() {
  static const test::TempDir dir("bench");
  return dir.path();
}

void Fill(int entries) {
  for (int i = 0; i < entries; ++i) engine::PlayerPrefs::SetString("entry" + std::to_string(i), "some text value");
  engine::PlayerPrefs::Save();
}

void BM_PlayerPrefsSetIntAndSave(benchmark::State& state) {
  engine::Debug::SilenceSink();
  engine::ResetAll();
  engine::DataPaths::SetDataDir(BenchDir());
  // Filled before timing starts, so the writes meet a populated table. "Currency" is not among the
  // filled keys.
  Fill(200);
  int value = 0;
  for (auto _ : state) {
    engine::PlayerPrefs::SetInt("Currency", ++value);
    engine::PlayerPrefs::Save();
  }
  engine::ResetAll();
}
BENCHMARK(BM_PlayerPrefsSetIntAndSave);

void BM_RawPreparedUpsertTransaction(benchmark::State& state) {
  engine::ResetAll();
  engine::DataPaths::SetDataDir(BenchDir());
  Fill(200);  // the same file, shaped by the same store
  engine::ResetAll();
  sqlite3* db = nullptr;
  // Opened without the create flag, so the file must already exist; the Fill above also supplies
  // the prefs table that the upsert names.
  if (sqlite3_open_v2((BenchDir() / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    state.SkipWithError("cannot open the database");
    return;
  }
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  // Unlike WAL mode, which the file remembers, this setting belongs to the connection and must be
  // set on each open. In WAL mode NORMAL leaves syncing to checkpoints instead of every commit.
  sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  sqlite3_stmt *begin = nullptr, *upsert = nullptr, *commit = nullptr;
  sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     -1, &upsert, nullptr);
  sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
  int value = 0;
  for (auto _ : state) {
    sqlite3_step(begin);
    // A stepped statement must be reset before it can be bound again, otherwise the bind fails
    // with SQLITE_MISUSE.
    sqlite3_reset(begin);
    // SQLITE_STATIC lets SQLite use the literal without copying it, which holds because a literal
    // outlives the statement.
    sqlite3_bind_text(upsert, 1, "Currency", -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, 0);
    sqlite3_bind_int(upsert, 3, ++value);
    sqlite3_step(upsert);
    sqlite3_reset(upsert);
    sqlite3_step(commit);
    sqlite3_reset(commit);
  }
  // Statements are finalized first, since sqlite3_close_v2 would otherwise keep the connection
  // alive until the last one is gone.
  sqlite3_finalize(begin);
  sqlite3_finalize(upsert);
  sqlite3_finalize(commit);
  sqlite3_close_v2(db);
}
BENCHMARK(BM_RawPreparedUpsertTransaction);

}  // namespace
