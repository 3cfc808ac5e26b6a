#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"

/// The nickname field of the settings: shows the account's name and renames it.
class NicknameInputField : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::InputField> _inputField;
  std::string _currentName;

  void OnEnable() override;
  void OnDisable() override;
  /// The field and the current name follow the account's nickname.
  void UpdateUI();
  /// Field edits: a valid name renames the account; an invalid one is put back.
  void Input();
};
