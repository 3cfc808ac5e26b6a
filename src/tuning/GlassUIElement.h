/*
 * Declares a shop panel that edits a glass tuner live through a slider and prices the change
 * against the value held when the panel was opened.
 */
#pragma once

#include "engine/localization/LocalizedPhrase.h"
#include "engine/ui/Slider.h"
#include "tuning/GlassTuner.h"
#include "tuning/ShopElement.h"

namespace TuningShop {

/// The window tint panel: one slider for the opacity.
class GlassUIElement : public ShopElement {
 public:
  engine::LocalizedPhrase text;
  engine::Ref<engine::Slider> _slider;

  void Select(UIController& uiController, ITuner* tuner) override;
  void Deselect() override;
  std::string Type() const override { return "GlassTuner"; }
  int Price() override;
  void OnValueChanged(float newValue);

 private:
  void Caption();
  engine::Ref<GlassTuner> _currentTuner;
  // Taken once in Select, so it stays put while the slider changes the tuner's own holder.
  GlassTuner::GlassHolder _wasPaint;
};

}  // namespace TuningShop
