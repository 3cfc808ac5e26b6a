#include "NicknameScript.h"

#include <cstdio>

#include "HeadlessPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/text/LogText.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "settings/NicknameInput.h"

namespace {
// Frames the menu gets to show the screen before the player takes the menu as it is.
constexpr int kPatienceFrames = 10;
}  // namespace

void NicknameScript::Type(const std::string& name) {
  auto* screen = engine::FindObjectOfType<NicknameInput>();
  if (!screen || !screen->_inputField) return;
  std::printf("Player types the nickname \"%s\".\n", engine::text::EscapeForLog(name).c_str());
  screen->_inputField->SetText(name);
  typed_ = name;
}

void NicknameScript::BeforeFrame(float) {
  if (done_) return;
  auto* screen = engine::FindObjectOfType<NicknameInput>(true);
  // Until its first frame the screen has not looked at the stored name yet.
  if (!screen || screen->_currentName.empty()) {
    done_ = ++waited_ > kPatienceFrames && (!screen || !screen->gameObject()->activeInHierarchy());
    return;
  }
  if (!screen->gameObject()->activeInHierarchy()) {
    // A later start with a valid stored name skips the screen.
    if (typed_.empty()) std::printf("Nickname: %s (kept from an earlier start).\n",
                  engine::text::EscapeForLog(screen->_currentName).c_str());
    done_ = true;
    return;
  }
  if (typed_.empty()) {
    std::printf("Nickname screen: choose your nickname.\n");
    if (!name_) std::printf("No --nickname given: the player types %s.\n", DefaultName);
    Type(name_.value_or(DefaultName));
    return;
  }
  // Go follows the field's text from the next frame on.
  engine::Button* go = screen->_goButton.get();
  if (go && go->interactable()) {
    HeadlessPlayer::Press(screen->gameObject(), "Go");
    std::printf("Nickname: %s.\n", engine::text::EscapeForLog(screen->_currentName).c_str());
    return;
  }
  if (typed_ == DefaultName) {
    done_ = true;
    return;
  }
  std::printf("Nickname \"%s\" refused: Go stays off (3 to 14 characters, no markup, nothing the filter flags).\n",
              engine::text::EscapeForLog(screen->_inputField ? screen->_inputField->text() : typed_).c_str());
  Type(DefaultName);
}
