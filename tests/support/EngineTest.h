#pragma once

#include <gtest/gtest.h>

#include "core/LogCapture.h"
#include "support/Harness.h"

namespace test {

/// Fixture for every test that touches the engine: a clean process state before and after,
/// a silent log that the test can read, and a frame harness at 60 frames a second.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::LogCapture& log() { return *log_; }

  Harness harness;

 private:
  std::unique_ptr<engine::LogCapture> log_;
};

}  // namespace test
