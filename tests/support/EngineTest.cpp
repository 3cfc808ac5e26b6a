#include "support/EngineTest.h"

#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Reset.h"
#include "engine/data/DataPaths.h"

namespace test {

void EngineTest::SetUp() {
  engine::ResetAll();
  // MOONLANE_TEST_LOG=1 prints the log while debugging a test.
  if (!std::getenv("MOONLANE_TEST_LOG")) engine::Debug::SilenceSink();
  log_ = std::make_unique<engine::LogCapture>();
  std::string pattern = (std::filesystem::temp_directory_path() / "moonlane-test-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  dataDir_ = pattern;
  engine::DataPaths::SetDataDir(dataDir_);
}

void EngineTest::Restart() {
  engine::ResetAll();
  engine::DataPaths::SetDataDir(dataDir_);
}

void EngineTest::TearDown() {
  engine::ResetAll();
  log_.reset();
  std::error_code ignored;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ignored);
}

}  // namespace test
