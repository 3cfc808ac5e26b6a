#include "tuning/ColorInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"

namespace ColorSelector {

namespace {

float Channel(const engine::Ref<engine::InputField>& field) {
  auto number = field ? engine::ParseInt32(field->text()) : std::nullopt;
  return static_cast<float>(std::clamp(number.value_or(0), 0, 255)) / 255.0f;
}

void ShowChannel(const engine::Ref<engine::InputField>& field, float channel) {
  if (!field) return;
  double scaled = std::nearbyint(static_cast<double>(channel) * 255.0);
  int shown = std::isfinite(scaled) ? static_cast<int>(std::clamp(scaled, -1e9, 1e9)) : 0;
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
  if (_controller) _controller->Set({Channel(_rInput), Channel(_gInput), Channel(_bInput), 1});
}

}  // namespace ColorSelector
