#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A text resource (assets/<name>.txt or .json), loaded through Resources::Load<TextAsset>.
class TextAsset {
 public:
  explicit TextAsset(std::string text) : text_(std::move(text)) {}
  /// Resources builds text assets from the file's bytes.
  static std::optional<TextAsset> FromResourceText(std::string_view text) { return TextAsset(std::string(text)); }

  /// The whole file.
  const std::string& text() const { return text_; }
  /// The file split at line feeds, a trailing carriage return stripped from each line; a final
  /// line feed does not add an empty last line.
  std::vector<std::string> lines() const;

 private:
  std::string text_;
};

}  // namespace engine
