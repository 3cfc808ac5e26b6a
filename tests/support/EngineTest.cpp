/*
 * Gives each test a freshly reset engine with its own log capture and data folder. Restart resets
 * again but keeps both, and TearDown resets the engine before it lets go of them.
 */
#include "support/EngineTest.h"

#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/Reset.h"
#include "engine/data/DataPaths.h"

namespace test {

void EngineTest::SetUp() {
  engine::ResetAll();
  // MOONLANE_TEST_LOG=1 prints the log while debugging a test.
  if (!std::getenv("MOONLANE_TEST_LOG")) engine::Debug::SilenceSink();
  log_ = std::make_unique<engine::LogCapture>();
  dataDir_ = std::make_unique<TempDir>();
  engine::DataPaths::SetDataDir(dataDir());
}

void EngineTest::Restart() {
  engine::ResetAll();
  engine::DataPaths::SetDataDir(dataDir());
}

void EngineTest::TearDown() {
  engine::ResetAll();
  log_.reset();
  dataDir_.reset();
}

}  // namespace test
