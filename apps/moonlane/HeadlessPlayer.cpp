/*
 * Watches the popup system and answers popups by sending pointer clicks to their buttons. Update
 * notices a new popup, prints it and starts a real-time delay; later calls press one button once
 * that delay is over. The popup's data and its live buttons are matched by index, and pressed_
 * limits each popup to one press.
 */
#include "HeadlessPlayer.h"

#include <cstdio>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/ExecuteEvents.h"
#include "ui/Popup.h"

namespace {

// The buttons on screen: copies being removed at the end of this frame do not count.
std::vector<engine::GameObject*> LiveButtons(PopupSystem::Popup& popup) {
  std::vector<engine::GameObject*> buttons;
  if (!popup._buttonsContent) return buttons;
  for (engine::Transform* child : popup._buttonsContent->children()) {
    engine::GameObject* go = child->gameObject();
    if (!go->IsDestroyPending() && go->activeInHierarchy()) buttons.push_back(go);
  }
  return buttons;
}

}  // namespace

void HeadlessPlayer::Update() {
  PopupSystem::Popup* popup = PopupSystem::Popup::Instance();
  const PopupSystem::PopupData* current = popup ? popup->currentPopup() : nullptr;
  if (!current) {
    // Forgetting the popup makes the next one count as new even if it reuses the same address.
    shown_ = nullptr;
    return;
  }
  auto buttons = LiveButtons(*popup);
  // A popup at the address of one just closed is still a new popup: its buttons are new copies.
  bool isNew = current != shown_ || (hadButtons_ && !firstButton_);
  if (isNew) {
    shown_ = current;
    firstButton_ = buttons.empty() ? nullptr : buttons.front();
    hadButtons_ = !buttons.empty();
    buttonCount_ = static_cast<int>(buttons.size());
    shownAt_ = engine::Time::realtimeSinceStartup();
    pressed_ = false;
    Print(*current);
  }
  // An index must mean the same button on screen and in the data, so nothing is pressed while the
  // counts differ.
  if (pressed_ || buttons.size() != static_cast<size_t>(buttonCount_) || buttons.size() != current->buttons.size()) return;
  if (buttons.size() > 1 && leaveChoices_ && confirm_.empty()) return;
  // A choice nobody asked for is refused: every question the game asks puts the refusal first.
  size_t press = 0;
  if (buttons.size() > 1 && !confirm_.empty()) {
    // One past the end stands for "label not found"; the popup then stays open and the label is
    // kept. If titles repeat, the last match wins.
    press = buttons.size();
    for (size_t i = 0; i < buttons.size(); ++i)
      if (current->buttons[i].title == confirm_) press = i;
  }
  // Also catches a popup without buttons, where press is 0 and so is the size.
  if (press >= buttons.size()) return;
  if (engine::Time::realtimeSinceStartup() - shownAt_ < pressDelay_) return;
  pressed_ = true;
  // The label is spent on a popup with a choice; a one-button popup in between leaves it set.
  if (buttons.size() > 1) confirm_.clear();
  std::printf("Player presses \"%s\".\n", current->buttons[press].title.c_str());
  engine::PointerEventData click(nullptr);
  engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(
      buttons[press], [&](engine::IPointerClickHandler& handler) { handler.OnPointerClick(click); });
}

// Returns false for a null root, an unknown path or an inactive button; otherwise the result is
// whether a click handler ran.
bool HeadlessPlayer::Press(engine::GameObject* root, std::string_view path) {
  engine::Transform* at = root ? root->transform()->Find(path) : nullptr;
  if (!at || !at->gameObject()->activeInHierarchy()) return false;
  std::printf("Player presses \"%s\".\n", at->gameObject()->name().c_str());
  engine::PointerEventData click(nullptr);
  return engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(
      at->gameObject(), [&](engine::IPointerClickHandler& handler) { handler.OnPointerClick(click); });
}

void HeadlessPlayer::Print(const PopupSystem::PopupData& popup) const {
  std::printf("Popup: %s\n", popup.title.c_str());
  if (!popup.description.empty()) std::printf("  %s\n", popup.description.c_str());
  if (!popup.reward.empty()) std::printf("  %s\n", popup.reward.c_str());
  std::printf("  Buttons:");
  for (const auto& button : popup.buttons) std::printf(" [%s]", button.title.c_str());
  std::printf("%s\n", popup.buttons.empty() ? " none" : "");
}
