#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/EngineTest.h"

namespace tuningtest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

/// A clean engine with its own data folder, so the settings read only the assets' defaults
/// unless the test writes an override.
class StorageTest : public test::EngineTest {
 protected:
  /// Starts over as a process whose data folder overrides the settings with this JSON object
  /// (empty text: no override).
  void RestartWithSettings(const std::string& json) {
    Restart();
    const std::filesystem::path config = dataDir() / "config";
    std::filesystem::create_directories(config);
    std::filesystem::remove(config / "settings.json");
    if (!json.empty()) std::ofstream(config / "settings.json") << json;
  }
};

}  // namespace tuningtest
