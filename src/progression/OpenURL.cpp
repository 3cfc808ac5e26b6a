/*
 * Runs a link button: the badge follows the reward state of its page, and opening goes through a
 * confirmation popup.
 */
#include "progression/OpenURL.h"

#include <memory>

#include "engine/core/Format.h"
#include "ui/Popup.h"

void OpenURL::RefreshBadge() {
  if (!rewardBadge) return;
  const bool offered = SocialLinks::IsRewardOffered(network);
  // A network of None is never offered a reward, so its badge is hidden although its address can
  // still be opened.
  rewardBadge->SetActive(offered);
  if (offered && rewardText) rewardText->SetText(engine::Format("+${0}", SocialLinks::RewardMoney));
}

void OpenURL::Open(const std::string& url) {
  std::vector<PopupSystem::PopupButtonData> buttons;
  buttons.emplace_back(no.GetLocalizedString());
  // The callback takes copies of the network and address, so it does not depend on this button
  // still existing when the player answers.
  const SocialNetwork page = network;
  buttons.emplace_back(yes.GetLocalizedString(), [page, url] { SocialLinks::Open(page, url, "menu"); });
  PopupSystem::Popup::AddPop(std::make_shared<PopupSystem::PopupData>(title.GetLocalizedString(), desc.GetLocalizedString(),
                                                                      std::move(buttons)));
}
