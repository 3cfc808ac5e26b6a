/*
 * Reads the number a label shows, sets the label to 0 and counts back up to it. The "GetNumber"
 * message starts this, so the label must already hold its final text when the message is sent.
 * Update then raises targetValue in unscaled time and disables the component at the end.
 */
#include "race/LN_UICountAnimation.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"

void LN_UICountAnimation::Awake() {
  text = GetComponent<engine::Text>();
  if (text) originalText = text->text();
  OnMessage("GetNumber", [this] { GetNumber(); });
}

// Accepts one sign, in front or behind: "1,250.5" gives 1250.5 and "5-" gives -5. A comma after
// the decimal point, a second sign or any other character gives no value, as in "$ 40".
std::optional<float> LN_UICountAnimation::ParseNumber(std::string_view s) {
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  } else if (!s.empty() && (s.back() == '-' || s.back() == '+')) {
    negative = s.back() == '-';
    s.remove_suffix(1);
  }
  std::string digits;
  bool point = false, any = false;
  for (char c : s) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits += c;
      any = true;
    } else if (c == ',' && !point) {
      continue;  // thousands separator
    } else if (c == '.' && !point) {
      point = true;
      digits += c;
    } else {
      return std::nullopt;
    }
  }
  // Rejects text without a single digit, such as "" or ".".
  if (!any) return std::nullopt;
  float value = std::strtof(digits.c_str(), nullptr);
  return negative ? -value : value;
}

void LN_UICountAnimation::GetNumber() {
  if (!text) return;
  auto value = ParseNumber(text->text());
  // A label that isn't a plain number keeps its text and never starts counting.
  if (!value) return;
  originalValue = *value;
  text->SetText("0");
  actNow = true;
}

void LN_UICountAnimation::Update() {
  if (!actNow || endedAnimation || !text) return;
  // 3000 units a second, so 1500 takes half a second.
  targetValue = engine::Mathf::MoveTowards(targetValue, originalValue, 3000 * engine::Time::unscaledDeltaTime());
  text->SetText(prefix + engine::Format("{0:F0}", targetValue));
  if (originalValue - targetValue <= 0.05f) {
    // Writes the exact target, since the last step may end up to 0.05 short.
    text->SetText(prefix + engine::Format("{0:F0}", originalValue));
    endedAnimation = true;
    SetEnabled(false);
  }
}
