#pragma once

#include <string>
#include <string_view>

#include "engine/ui/UiEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A single-line text field. Selecting it (or clicking it) starts editing when `shouldActivateOnSelect`
/// is set; typing goes in only while editing. The character limit counts UTF-16 units, as the engine
/// does, and never splits a character: setting or pasting a longer text keeps the first units that fit.
class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  const std::string& text() const { return text_; }
  /// Cuts the text to the limit; raises `onValueChanged` when it changed.
  void SetText(std::string_view text) { Set(text, true); }
  void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
  /// 0 means no limit.
  int characterLimit() const { return characterLimit_; }
  /// Also cuts the current text to the new limit.
  void SetCharacterLimit(int limit);
  bool readOnly = false;
  bool shouldActivateOnSelect = true;

  /// True while the field is in edit mode (accepting typed characters).
  bool isFocused() const { return editing_; }
  void ActivateInputField();
  /// Leaves edit mode and raises `onEndEdit` with the text.
  void DeactivateInputField();
  /// Typing or pasting while editing: appends what fits under the limit.
  void Type(std::string_view typed);
  /// Removes the last character while editing.
  void Backspace();

  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  UiEvent<const std::string&> onSubmit;

  /// The text cut to at most `limit` UTF-16 units without splitting a character (pure rule).
  static std::string Truncate(std::string_view text, int limit);
  /// Length in UTF-16 units of UTF-8 text.
  static int Utf16Length(std::string_view text);

  void OnDisable() override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  /// While editing: raises `onSubmit`, then leaves edit mode.
  void OnSubmit(BaseEventData& e) override;

 private:
  void Set(std::string_view text, bool notify);

  std::string text_;
  int characterLimit_ = 0;
  bool editing_ = false;
};

}  // namespace engine
