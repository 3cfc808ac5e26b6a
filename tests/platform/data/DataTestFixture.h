#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Reset.h"
#include "engine/data/DataPaths.h"
#include "scenarios/TempDir.h"

/// Each test gets a fresh platform and its own temporary data folder.
class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetAll();
    engine::Debug::SilenceSink();
    temp_ = std::make_unique<test::TempDir>("data");
    dir_ = temp_->path();
    engine::DataPaths::SetDataDir(dir_);
  }

  void TearDown() override {
    engine::ResetAll();
    temp_.reset();
  }

  /// What a new process would see: every static forgotten, nothing flushed, same data folder.
  void Restart() {
    engine::ResetAll();
    engine::DataPaths::SetDataDir(dir_);
  }

  std::filesystem::path StoreFile() const { return dir_ / "prefs.sqlite3"; }

  static void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::unique_ptr<test::TempDir> temp_;
  std::filesystem::path dir_;
};
