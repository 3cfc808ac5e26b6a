#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reset.h"
#include "engine/data/DataPaths.h"
#include "support/EngineTest.h"

namespace tuningtest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

/// A clean engine with its own data folder, so the settings read only the assets' defaults
/// unless the test writes an override.
class StorageTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "moonlane-tuning-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    engine::DataPaths::SetDataDir(dir_);
  }

  void TearDown() override {
    test::EngineTest::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  /// Starts over as a process whose data folder overrides the settings with this JSON object
  /// (empty text: no override).
  void RestartWithSettings(const std::string& json) {
    engine::ResetAll();
    engine::DataPaths::SetDataDir(dir_);
    std::filesystem::create_directories(dir_ / "config");
    std::filesystem::remove(dir_ / "config" / "settings.json");
    if (!json.empty()) std::ofstream(dir_ / "config" / "settings.json") << json;
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace tuningtest
