#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

/// A text label. Headless measure: every character (Unicode code point) advances half the font size,
/// a line is one font size high, and with rich text on, markup tags ("<b>", "<size=150%>") take no room.
class Text : public Graphic {
 public:
  /// Where the lines sit across the rectangle; vertically they are always centred.
  enum class Alignment { Center = 0, Left = 1 };
  /// Style flags of the text renderer.
  static constexpr int Bold = 1, Italic = 2;

  Alignment alignment = Alignment::Center;
  int fontStyle = 0;

  const std::string& text() const { return text_; }
  // Assigns in place, so a label that keeps changing reuses its buffer.
  void SetText(std::string_view text) { text_.assign(text); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  bool richText() const { return richText_; }
  void SetRichText(bool value) { richText_ = value; }

  /// Width of the longest line.
  float preferredWidth() const override;
  /// Line count times the font size (0 for an empty text).
  float preferredHeight() const override;

  /// Width of a text at a font size under the headless measure (pure rule).
  static float MeasureWidth(std::string_view text, int fontSize, bool richText);

 private:
  std::string text_;
  int fontSize_ = 14;
  bool richText_ = true;
};

}  // namespace engine
