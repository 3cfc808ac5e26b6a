/*
 * Builds the nickname screen switched off, ties the text field to NicknameInput and gives it two
 * ways to close: the Go button and the component's own OnContinue event.
 */
#include "NicknameScreen.h"

#include "MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "settings/NicknameInput.h"

using engine::GameObject;
using MenuWidgets::Child;
using MenuWidgets::Label;

void BuildNicknameScreen(GameObject* canvas) {
  GameObject* screen = Child("Nickname Screen", canvas);
  screen->SetActive(false);
  // Covers the menu until the screen leaves.
  screen->AddComponent<engine::Image>();
  Label("Title", screen, "Choose your nickname");
  Label("Rules", screen, "3 to 14 characters");
  auto* nickname = screen->AddComponent<NicknameInput>();
  GameObject* field = Child("Nickname Field", screen);
  field->AddComponent<engine::Image>();
  auto* input = field->AddComponent<engine::InputField>();
  Label("Text", field);
  nickname->_inputField = input;
  engine::Ref<NicknameInput> edits(nickname);
  // The new text is ignored here because NicknameInput has the field itself and is only told that
  // it changed.
  input->onValueChanged.AddHandler([edits](const std::string&) {
    if (edits) edits->Input();
  });
  engine::Ref<GameObject> shown(screen);
  auto leave = [shown] {
    if (shown) shown->SetActive(false);
  };
  nickname->OnContinue.AddHandler(leave);
  nickname->_goButton = MenuWidgets::Press("Go", screen, [edits, leave] {
    if (!edits) return;
    edits->SetNickname();
    leave();
  });
  // Switched on last: NicknameInput may continue at once with a stored name, and the handler that
  // hides the screen must be attached by then.
  screen->SetActive(true);
}
