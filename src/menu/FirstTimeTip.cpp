/*
 * Shows a localized popup; the first-time variant also stores a preference that makes later calls
 * return early.
 */
#include "menu/FirstTimeTip.h"

#include "engine/data/PlayerPrefs.h"
#include "ui/Popup.h"

void FirstTimeTip::ShowTip() {
  PopupSystem::Popup::AddPop(PopupSystem::PopupData("", tip.GetLocalizedString(), {PopupSystem::PopupButtonData("OK")}));
}

void FirstTimeTip::ShowTipFirstTime() {
  if (engine::PlayerPrefs::HasKey(ShownKey)) return;
  ShowTip();
  engine::PlayerPrefs::SetInt(ShownKey, 1);
}
