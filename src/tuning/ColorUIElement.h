#pragma once

#include <string>
#include <vector>

#include "engine/localization/LocalizedPhrase.h"
#include "engine/ui/Toggle.h"
#include "tuning/ColorSelectorController.h"
#include "tuning/PaintHolder.h"
#include "tuning/PaintTuner.h"
#include "tuning/PaintType.h"
#include "tuning/ShopElement.h"

namespace TuningShop {

/// The body paint panel of one paint slot: a colour picker, a second picker for two-tone types and
/// one toggle per paint type.
class ColorUIElement : public ShopElement {
 public:
  engine::LocalizedPhrase text;
  std::string paintName = "M";
  engine::Ref<ColorSelector::ColorSelectorController> _colorSelector, _colorSelector2;
  std::vector<engine::Ref<engine::Toggle>> _toggles;
  std::vector<PaintType> _paintTypes;

  /// The second picker is there and the current type is two-tone.
  bool IsChame() const;

  void Select(UIController& uiController, ITuner* tuner) override;
  void Deselect() override;
  std::string Type() const override { return "PaintTuner"; }
  int Price() override;

  void ChangeType(int type);
  void OnColorChanged(engine::Color color);
  void OnColorChanged2(engine::Color color);

 private:
  void ShowSecondPicker();
  engine::Ref<PaintTuner> _currentTuner;
  PaintHolder _wasPaint;
  const PaintType* _currentPaintType = nullptr;
  bool ignoreEvents = false;
};

}  // namespace TuningShop
