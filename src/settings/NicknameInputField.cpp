/*
 * Keeps the settings field equal to the account's nickname and sends valid edits back. While
 * enabled, it listens to the account's nickname event. An accepted edit is applied and stored at
 * once, then the account is renamed asynchronously.
 */
#include "settings/NicknameInputField.h"

#include "account/PlayerManager.h"
#include "community/Nickname.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/tasks/AsyncTask.h"
#include "settings/NicknameInput.h"

namespace {

// Taken by value so the coroutine keeps its own copy after Input has returned.
engine::AsyncTask<void> Rename(std::string name) {
  // The result is not needed: the account's nickname event refreshes the field.
  co_await PlayerManager::Instance()->UpdateNickname(std::move(name));
}

}  // namespace

void NicknameInputField::OnEnable() {
  if (_inputField) _inputField->SetCharacterLimit(NicknameInput::kCharacterLimit);
  UpdateUI();
  PlayerManager::Instance()->OnNicknameChanged.Add(this, &NicknameInputField::UpdateUI);
}

void NicknameInputField::OnDisable() {
  if (PlayerManager* manager = PlayerManager::Instance()) manager->OnNicknameChanged.Remove(this, &NicknameInputField::UpdateUI);
}

void NicknameInputField::UpdateUI() {
  _currentName = PlayerManager::Instance()->Nickname();
  // Set without notifying, so showing the account's name does not come back as an edit.
  if (_inputField) _inputField->SetTextWithoutNotify(_currentName);
}

void NicknameInputField::Input() {
  // Unchanged text ends here and causes no rename.
  if (!_inputField || _inputField->text() == _currentName) return;
  _inputField->SetTextWithoutNotify(NicknameInput::StripHTML(_inputField->text()));
  if (!NicknameInput::CheckName(_inputField->text())) {
    _inputField->SetTextWithoutNotify(_currentName);
    return;
  }
  _currentName = _inputField->text();
  Moderation::Nickname::Apply(_currentName);
  engine::PlayerPrefs::SetString(std::string(Moderation::Nickname::PrefsKey), _currentName);
  Rename(_currentName).Forget();
}
