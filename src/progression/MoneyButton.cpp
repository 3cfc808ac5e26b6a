/*
 * Asks the player to confirm before a rewarded ad is presented; without a manager no popup
 * appears.
 */
#include "progression/MoneyButton.h"

#include <memory>

#include "progression/MoneyManager.h"
#include "ui/Popup.h"

namespace AdWrappers {

void MoneyButton::Show() {
  if (!MoneyManager::Instance()) return;
  std::vector<PopupSystem::PopupButtonData> buttons;
  buttons.emplace_back(no.GetLocalizedString());
  // The manager is looked up again on the click, since it or its ad may have gone while the popup
  // was waiting.
  buttons.emplace_back(yes.GetLocalizedString(), [] {
    if (MoneyManager* manager = MoneyManager::Instance(); manager && manager->rewardedAd) manager->rewardedAd->Present();
  });
  PopupSystem::Popup::AddPop(std::make_shared<PopupSystem::PopupData>(watchAdTitle.GetLocalizedString(),
                                                                      watchAd.GetLocalizedString(), std::move(buttons)));
}

}  // namespace AdWrappers
