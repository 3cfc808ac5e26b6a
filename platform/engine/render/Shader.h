#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

/// Global shader keywords.
class Shader {
 public:
  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static bool IsKeywordEnabled(std::string_view keyword);
  /// The enabled global keywords, sorted.
  static std::vector<std::string> enabledGlobalKeywords();
  /// Most shader variant chunks kept loaded at once; 0 leaves the engine's own default.
  static int maximumChunksOverride();
  static void SetMaximumChunksOverride(int chunks);
};

}  // namespace engine::render
