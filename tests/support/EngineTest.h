#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/LogCapture.h"
#include "scenarios/Harness.h"
#include "scenarios/TempDir.h"

namespace test {

/// Fixture for every test that touches the engine: a clean process state before and after,
/// its own temporary data folder, a silent log that the test can read, and a frame harness at
/// 60 frames a second.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::LogCapture& log() { return *log_; }
  const std::filesystem::path& dataDir() const { return dataDir_->path(); }
  /// What a new process would see: every static forgotten, nothing unflushed kept, same data folder.
  void Restart();

  Harness harness;

 private:
  std::unique_ptr<engine::LogCapture> log_;
  std::unique_ptr<TempDir> dataDir_;
};

}  // namespace test
