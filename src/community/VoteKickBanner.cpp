/*
 * Polls the shared VoteKick every frame and mirrors its state on screen. Start wires the two
 * buttons to Cast and hides the panel. Update shows the panel while a vote is active, rebuilds the
 * title and buttons when the vote's Version changes, and rewrites the status line when either
 * Version or the seconds left change.
 */
#include "community/VoteKickBanner.h"

#include "community/ChatManager.h"
#include "community/UserText.h"
#include "community/VoteKick.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkRoom.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace net = engine::net;

namespace Moderation {

void VoteKickBanner::Start() {
  if (VoteKick::Instance) {
    if (yesButton) yesButton->onClick.AddHandler([] {
        if (VoteKick::Instance) VoteKick::Instance->Cast(true);
      });
    if (noButton) noButton->onClick.AddHandler([] {
        if (VoteKick::Instance) VoteKick::Instance->Cast(false);
      });
  }
  if (panel) panel->SetActive(false);
}

void VoteKickBanner::Update() {
  const VoteKick* kick = VoteKick::Instance;
  const bool show = kick && kick->Active;
  if (panel && panel->activeSelf() != show) panel->SetActive(show);
  if (!show) {
    // Forgetting the version makes the next vote rebuild its title and buttons.
    shownVersion = -1;
    return;
  }
  const int32_t seconds = kick->SecondsLeft();
  // The countdown moves without a Version change, so both are compared.
  if (kick->Version == shownVersion && seconds == shownSeconds) return;
  if (kick->Version != shownVersion) {
    shownVersion = kick->Version;
    if (!yesText) yesText = yesString.GetLocalizedString();
    if (!noText) noText = noString.GetLocalizedString();
    if (title) {
      if (kick->IsLocalTarget()) {
        title->SetText(targetTitleString.GetLocalizedString());
      } else {
        auto room = net::NetworkClient::CurrentRoom();
        auto target = room ? room->GetPlayer(kick->TargetActor) : nullptr;
        // The name stays empty when the target is no longer in the room.
        const std::string name =
            target ? ChatManager::ForChat(target->Nickname(), Censorship::UserText::MaxNicknameLength) : "";
        title->SetText(titleString.GetLocalizedString(name));
      }
    }
    if (buttons) buttons->SetActive(!kick->IsLocalTarget() && !kick->Voted);
  }
  shownSeconds = seconds;
  // Seconds are padded to two digits: 7 left reads 0:07.
  if (status)
    status->SetText(engine::Format("0:{0:00}   {1}: {2}   {3}: {4}", seconds, *yesText, kick->Yes, *noText, kick->No));
}

}  // namespace Moderation
