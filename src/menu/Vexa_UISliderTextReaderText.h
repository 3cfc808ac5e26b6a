#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

/// A label that names its slider's step: the phrase at the slider's whole value.
class Vexa_UISliderTextReaderText : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> tmpText;
  /// One phrase per whole slider value, from 0.
  std::vector<engine::LocalizedPhrase> values;

  /// Shows the phrase of the slider's current value.
  void UpdateText();
  void OnChanged(float value);

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Slider> subscribed_;
};
