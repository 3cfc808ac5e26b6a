#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

/// A keyword as one shader declares it; invalid when the shader has no such keyword.
struct LocalKeyword {
  std::string name;
  bool isValid = false;
};

/// The keywords a shader (or compute shader) declares.
class LocalKeywordSpace {
 public:
  LocalKeywordSpace() = default;
  explicit LocalKeywordSpace(std::vector<std::string> names) : names_(std::move(names)) {}

  const std::vector<std::string>& keywordNames() const { return names_; }
  int keywordCount() const { return static_cast<int>(names_.size()); }
  /// The keyword by name; an invalid one (still carrying the name) when it is not declared.
  LocalKeyword FindKeyword(std::string_view name) const {
    bool declared = std::find(names_.begin(), names_.end(), name) != names_.end();
    return {std::string(name), declared};
  }

 private:
  std::vector<std::string> names_;
};

}  // namespace engine::render
