#pragma once

#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiEvent.h"

/// The first-start nickname screen, and the nickname rules every name field shares.
class NicknameInput : public engine::MonoBehaviour {
 public:
  static constexpr int kCharacterLimit = 14;

  engine::Ref<engine::InputField> _inputField;
  /// Leave the screen.
  engine::UiEvent<> OnContinue;
  engine::Ref<engine::Button> _goButton;
  std::string _currentName;

  /// 3 to 14 UTF-16 units, not blank, passed by the text filter, free of markup.
  static bool CheckName(std::string_view name);
  /// "Player " and a number 0..99998.
  static std::string GetRandomPlayerName();
  /// Removes every "<...>" (shortest match).
  static std::string StripHTML(std::string_view text);
  static bool ContainsHTMLTags(std::string_view text);

  void Start() override;
  void Update() override;
  /// Field edits: keeps the stripped text and remembers it when it is a valid name.
  void Input();
  /// Go button: stores the name and makes it the account's and the multiplayer name.
  void SetNickname();
};
