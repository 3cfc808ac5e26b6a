/*
 * Shared plumbing of the panels: Open stores the shop that the price and caption calls then go
 * through.
 */
#include "tuning/ShopElement.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace TuningShop {

void ShopElement::Open(UIController& uiController) {
  gameObject()->SetActive(true);
  _uiController = &uiController;
}

void ShopElement::ReportPrice(ITuner* tuner) {
  if (!_uiController || !tuner) return;
  // The entry is written before UpdatePrice, so the refreshed total includes it. Before Open there
  // is no shop and nothing happens.
  _uiController->priceManager.SetTunerPrice(tuner, Price());
  _uiController->UpdatePrice();
}

void ShopElement::WriteCaption(const std::string& caption) {
  if (_uiController && _uiController->selectionText) _uiController->selectionText->SetText(caption);
}

void ShopElement::Refuse(const std::string& kind) {
  engine::Debug::Log("This function take ITuner only with type of " + kind);
}

}  // namespace TuningShop
