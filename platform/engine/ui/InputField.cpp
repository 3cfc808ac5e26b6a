/*
 * Edits UTF-8 text under a limit counted in UTF-16 units. Every text change goes through Set,
 * which truncates, ignores an unchanged result and optionally notifies. Selection, clicks and
 * submit switch editing_ on; deselection, disabling and a second submit end it through
 * DeactivateInputField, which raises onEndEdit.
 */
#include "engine/ui/InputField.h"
#include <algorithm>

namespace engine {
namespace {

// Byte length of the UTF-8 sequence starting with `lead` (1 for a stray continuation byte).
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

int InputField::Utf16Length(std::string_view text) {
  int units = 0;
  for (size_t i = 0; i < text.size();) {
    size_t n = SequenceLength(static_cast<unsigned char>(text[i]));
    // Four-byte sequences lie outside the basic plane and take a surrogate pair, hence two units.
    units += n == 4 ? 2 : 1;
    i += n;
  }
  return units;
}

std::string InputField::Truncate(std::string_view text, int limit) {
  if (limit <= 0) return std::string(text);
  int units = 0;
  size_t i = 0;
  while (i < text.size()) {
    size_t n = SequenceLength(static_cast<unsigned char>(text[i]));
    int u = n == 4 ? 2 : 1;
    // With limit 2, a letter followed by an emoji needs 1 + 2 units, so only the letter stays.
    if (units + u > limit) break;
    units += u;
    i = std::min(i + n, text.size());
  }
  return std::string(text.substr(0, i));
}

void InputField::Set(std::string_view text, bool notify) {
  // Truncate returns its own string, so `text` may be a view into text_, as Backspace passes.
  std::string next = Truncate(text, characterLimit_);
  if (next == text_) return;
  text_ = std::move(next);
  if (notify) onValueChanged.Raise(text_);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = std::max(limit, 0);
  Set(text_, true);
}

void InputField::ActivateInputField() {
  if (!IsActive() || !IsInteractable()) return;
  editing_ = true;
}

void InputField::DeactivateInputField() {
  if (!editing_) return;
  // Cleared before raising, so a handler that calls back in cannot raise onEndEdit twice.
  editing_ = false;
  onEndEdit.Raise(text_);
}

void InputField::Type(std::string_view typed) {
  if (!editing_ || readOnly) return;
  SetText(text_ + std::string(typed));
}

void InputField::Backspace() {
  if (!editing_ || readOnly || text_.empty()) return;
  // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a whole sequence goes at
  // once.
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  SetText(std::string_view(text_).substr(0, i));
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::OnSelect(BaseEventData& e) {
  Selectable::OnSelect(e);
  if (shouldActivateOnSelect) ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
  DeactivateInputField();
  Selectable::OnDeselect(e);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
  if (!editing_) {
    ActivateInputField();
    return;
  }
  onSubmit.Raise(text_);
  DeactivateInputField();
}

}  // namespace engine
