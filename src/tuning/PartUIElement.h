/*
 * Declares the shop panel that swaps body parts through a block of numbered buttons and charges
 * when the part differs from the one found on opening.
 */
#pragma once

#include "tuning/PartTuner.h"
#include "tuning/PartUIBlock.h"
#include "tuning/ShopElement.h"

/// The body part panel: one numbered button per part.
class PartUIElement : public TuningShop::ShopElement {
 public:
  engine::Ref<PartUIBlock> _partUIBlock;

  void Select(TuningShop::UIController& uiController, ITuner* tuner) override;
  void Deselect() override;
  std::string Type() const override { return "PartTuner"; }
  int Price() override;
  void OnChanged(int newPart);
  void NextItem() {}
  void PreviousItem() {}

 private:
  engine::Ref<PartTuner> _currentTuner;
  // Picking the part with this index again brings the price back to 0.
  PartTuner::PartHolder _wasPart;
};
