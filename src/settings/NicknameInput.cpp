/*
 * Decides at start whether the player must pick a nickname, and holds the candidate in
 * _currentName until SetNickname stores it. Input moves valid field text into that member, and
 * SetNickname saves the member, not the field. The static name rules forward to the local server's
 * code.
 */
#include "settings/NicknameInput.h"

#include "account/PlayerManager.h"
#include "backend/DummyServer.h"
#include "community/Nickname.h"
#include "engine/data/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {
constexpr const char* kFirstTimeKey = "NickFirstTime";
}

// The local server holds names to the same rules, so the field and the server agree.
bool NicknameInput::CheckName(std::string_view name) { return DummyServer::CheckName(name); }

std::string NicknameInput::GetRandomPlayerName() { return DummyServer::GetRandomPlayerName(); }

std::string NicknameInput::StripHTML(std::string_view text) { return DummyServer::StripHTML(text); }

bool NicknameInput::ContainsHTMLTags(std::string_view text) { return DummyServer::ContainsHTMLTags(text); }

void NicknameInput::Start() {
  if (_inputField) _inputField->SetCharacterLimit(kCharacterLimit);
  const std::string stored = PlayerPrefs::GetString(std::string(Moderation::Nickname::PrefsKey), "");
  // Read before the next line sets the key, otherwise a first start could not be told apart. A
  // valid stored name alone does not skip the screen.
  const bool seenBefore = PlayerPrefs::HasKey(kFirstTimeKey);
  PlayerPrefs::SetInt(kFirstTimeKey, 1);
  if (CheckName(stored) && seenBefore) {
    _currentName = stored;
    Moderation::Nickname::Apply(_currentName);
    OnContinue.Raise();
    return;
  }
  _currentName = GetRandomPlayerName();
}

void NicknameInput::Update() {
  if (_goButton && _inputField) _goButton->SetInteractable(CheckName(_inputField->text()));
}

void NicknameInput::Input() {
  if (_inputField) {
    // Stripped before the check, which refuses markup. Text that still fails leaves the earlier
    // name, such as the random one from Start, in _currentName.
    _inputField->SetTextWithoutNotify(StripHTML(_inputField->text()));
    if (CheckName(_inputField->text())) _currentName = _inputField->text();
  }
  Moderation::Nickname::Apply(_currentName);
}

void NicknameInput::SetNickname() {
  PlayerPrefs::SetString(std::string(Moderation::Nickname::PrefsKey), _currentName);
  Moderation::Nickname::Apply(_currentName);
  // The account holds the name too, so the settings field shows it without a restart.
  PlayerManager::Instance()->UpdateNicknameInternal(_currentName);
}
