/*
 * Queues popups that pay for visited pages or invite to a new one. Start tries the reward first
 * and makes an invitation only if none is pending. Regaining focus checks rewards alone, which
 * catches a player coming back from a page just opened.
 */
#include "progression/SocialPrompt.h"

#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "progression/SocialLinks.h"
#include "account/DistanceProgress.h"
#include "ui/Popup.h"

using PopupSystem::PopupButtonData;
using PopupSystem::PopupData;

void SocialPrompt::Start() {
  if (!OfferReward()) Suggest();
}

void SocialPrompt::OnApplicationFocus(bool focused) {
  if (focused) OfferReward();
}

bool SocialPrompt::OfferReward() {
  // Focus can return many times while the popup waits; the flag keeps each return from queueing
  // another one.
  if (rewardQueued) return true;
  const int total = SocialLinks::UnclaimedTotal();
  if (total <= 0) return false;
  rewardQueued = true;
  // The popup can outlive this component, so the callback checks the reference before clearing the
  // flag, while the claim goes ahead either way.
  engine::Ref<SocialPrompt> self(this);
  std::vector<PopupButtonData> buttons;
  buttons.emplace_back(claim.GetLocalizedString(), [self] {
    if (self) self->rewardQueued = false;
    SocialLinks::ClaimAll();
  });
  auto popup = std::make_shared<PopupData>(rewardTitle.GetLocalizedString(), "", std::move(buttons));
  popup->reward = engine::Format("+${0}", total);
  PopupSystem::Popup::AddPop(popup);
  return true;
}

void SocialPrompt::Suggest() {
  const float totalKm = DistanceProgress::TotalKm();
  const SocialNetwork network = SocialLinks::NextPrompt(totalKm);
  if (network == SocialNetwork::None) return;
  // Marked when the popup is queued, not when it is answered, so a declined invitation is not
  // repeated and the distance gap starts now.
  SocialLinks::MarkPrompted(network, totalKm);
  const bool tikTok = network == SocialNetwork::TikTok;
  const std::string url = tikTok ? tikTokUrl : telegramUrl;
  std::vector<PopupButtonData> buttons;
  buttons.emplace_back(no.GetLocalizedString());
  buttons.emplace_back(open.GetLocalizedString(), [network, url] { SocialLinks::Open(network, url, "popup"); });
  auto popup = std::make_shared<PopupData>(title.GetLocalizedString(),
                                           (tikTok ? tikTokText : telegramText).GetLocalizedString(), std::move(buttons));
  // The amount is left out for a page already paid, as opening it again earns nothing.
  if (!SocialLinks::IsClaimed(network)) popup->reward = engine::Format("+${0}", SocialLinks::RewardMoney);
  PopupSystem::Popup::AddPop(popup);
}
