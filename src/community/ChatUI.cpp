/*
 * Connects the chat panel to the ChatManager: it hands over typed text and locks the input during
 * a chat penalty. Start registers the panel with the manager, and Update watches for the penalty's
 * end so that RefreshMute can unlock it.
 */
#include "community/ChatUI.h"

#include "community/ChatManager.h"
#include "community/PenaltyNotice.h"
#include "community/ReceivedReports.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Moderation {

void ChatUI::Start() {
  if (input) input->SetCharacterLimit(ChatManager::MaxMessageLength);
  RefreshMute();
  if (auto* chat = ChatManager::Instance) {
    // Set before Receive, whose redraw reaches the text through this reference.
    chat->chatUI = this;
    chat->Receive("<color=\"yellow\">" + StartText.GetLocalizedString() + "</color>");
  }
}

void ChatUI::Update() {
  // The input unlocks by itself when the penalty ends.
  if (mutedUntil > 0 && ReceivedReports::Now() >= mutedUntil) RefreshMute();
}

void ChatUI::Send() {
  if (!input || !ChatManager::Instance) return;
  // The typed text is cleared only when accepted, so a line sent too soon can be tried again.
  if (ChatManager::Instance->Send(input->text())) input->SetText("");
}

void ChatUI::ChangeChatState() {
  if (inputs) inputs->SetActive(!inputs->activeSelf());
}

void ChatUI::RefreshMute() {
  const bool muted = ReceivedReports::IsPenalized(ReportCounter::Chat);
  mutedUntil = muted ? ReceivedReports::PenaltyEnd(ReportCounter::Chat) : 0;
  if (input) input->SetInteractable(!muted);
  if (!placeholder) return;
  if (muted) {
    // Saved only the first time: a second refresh during the penalty would otherwise store the
    // mute notice as the original text.
    if (!placeholderText) placeholderText = placeholder->text();
    placeholder->SetText(ChatOffText.GetLocalizedString(PenaltyNotice::FormatTime(mutedUntil)));
  } else if (placeholderText) {
    placeholder->SetText(*placeholderText);
    placeholderText.reset();
  }
}

}  // namespace Moderation
