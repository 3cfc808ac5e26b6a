#include "support/EngineTest.h"

#include <cstdlib>

#include "core/Debug.h"
#include "core/Reset.h"

namespace test {

void EngineTest::SetUp() {
  engine::ResetAll();
  // MOONLANE_TEST_LOG=1 prints the log while debugging a test.
  if (!std::getenv("MOONLANE_TEST_LOG")) engine::Debug::SilenceSink();
  log_ = std::make_unique<engine::LogCapture>();
}

void EngineTest::TearDown() {
  engine::ResetAll();
  log_.reset();
}

}  // namespace test
