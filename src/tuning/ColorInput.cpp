/*
 * Keeps three text fields and the colour picker in step. An edit ended in one field reads all
 * three and sets the controller, whose colour event comes back to Show and rewrites the fields.
 * That write does not notify, so the round trip ends there, and a typed 300 comes back as 255. The
 * subscriptions last from OnEnable to OnDisable.
 */
#include "tuning/ColorInput.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/core/Format.h"

namespace ColorSelector {

namespace {

/// The field's text as a number ("127.5", "1e2", " -3 "); none when it is not one.
std::optional<double> ParseNumber(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  bool negative = false;
  // The sign is taken off here because from_chars does not accept a leading plus. A second sign,
  // as in "+-5", then fails the digit test below.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars would also take "inf" and "nan", which are not numbers to the player.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) return std::nullopt;
  double value = 0;
  // The number must use up the whole text: "12abc" stops at the "a" and is rejected.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) value = HUGE_VAL;
  else if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return negative ? -value : value;
}

float Channel(const engine::Ref<engine::InputField>& field) {
  auto number = field ? ParseNumber(field->text()) : std::nullopt;
  // "127.5" gives 0.5, "-3" gives 0 and "300" gives 1. A missing field and text that is not a
  // number both count as 0.
  return static_cast<float>(std::clamp(number.value_or(0), 0.0, 255.0)) / 255.0f;
}

void ShowChannel(const engine::Ref<engine::InputField>& field, float channel) {
  if (!field) return;
  // The product stays single precision: 0.9 shows 230 (229.5 to even), not 229.
  float scaled = std::nearbyint(channel * 255.0f);
  // Converting a NaN or a float beyond the range of int is undefined, hence the finite test and
  // the clamp before the cast. Channels above 1 are still shown as they are: 2.0 gives 510.
  int shown = std::isfinite(scaled) ? static_cast<int>(std::clamp(scaled, -1e9f, 1e9f)) : 0;
  field->SetTextWithoutNotify(engine::Format("{0}", shown));
}

}  // namespace

void ColorInput::OnEnable() {
  for (auto* field : {_rInput.get(), _gInput.get(), _bInput.get()})
    if (field) field->onEndEdit.Add(this, &ColorInput::EndEdit);
  if (_controller) _controller->OnColorChanged.Add(this, &ColorInput::Show);
}

void ColorInput::OnDisable() {
  for (auto* field : {_rInput.get(), _gInput.get(), _bInput.get()})
    if (field) field->onEndEdit.Remove(this, &ColorInput::EndEdit);
  if (_controller) _controller->OnColorChanged.Remove(this, &ColorInput::Show);
}

void ColorInput::Show(engine::Color color) {
  ShowChannel(_rInput, color.r);
  ShowChannel(_gInput, color.g);
  ShowChannel(_bInput, color.b);
}

void ColorInput::OnChange() {
  // Alpha has no field, so typed colours are fully opaque.
  if (_controller) _controller->Set({Channel(_rInput), Channel(_gInput), Channel(_bInput), 1});
}

}  // namespace ColorSelector
