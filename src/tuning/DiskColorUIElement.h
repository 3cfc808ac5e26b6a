/*
 * Declares the panel that ties two colour pickers and a set of type toggles to one wheel paint
 * tuner, from Select until Deselect.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/localization/LocalizedPhrase.h"
#include "engine/ui/Toggle.h"
#include "tuning/ColorSelectorController.h"
#include "tuning/DiskPaintTuner.h"
#include "tuning/PaintType.h"
#include "tuning/ShopElement.h"

namespace TuningShop {

/// The wheel paint panel: one picker per wheel colour slot and one toggle per paint type.
class DiskColorUIElement : public ShopElement {
 public:
  engine::LocalizedPhrase text;
  std::string paintName1 = "D", paintName2 = "E";
  engine::Ref<ColorSelector::ColorSelectorController> _colorSelector, _colorSelector2;
  // Indexed by paint type like _paintTypes. It may be shorter or hold empty entries, as Select
  // checks both.
  std::vector<engine::Ref<engine::Toggle>> _toggles;
  std::vector<PaintType> _paintTypes;

  void Select(UIController& uiController, ITuner* tuner) override;
  void Deselect() override;
  std::string Type() const override { return "DiskPaintTuner"; }
  int Price() override;

  void ChangeType(int type);
  void OnColorChanged(engine::Color color);
  void OnColorChanged2(engine::Color color);

 private:
  void ApplyPickers(int type);
  engine::Ref<DiskPaintTuner> _currentTuner;
  // The tuner's paint when the panel opened; Price() is 0 while the current paint equals it.
  PaintHolder _wasPaint;
  // Points into _paintTypes, so that vector must not be resized while this is set.
  const PaintType* _currentPaintType = nullptr;
  bool ignoreEvents = false;
};

}  // namespace TuningShop
