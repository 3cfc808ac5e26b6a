#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

/// A label on its own object that shows its slider's value between a prefix and a postfix. It also
/// watches the value each frame, so values set without notification show too.
class SliderText : public engine::MonoBehaviour {
 public:
  /// The label on the same object when not set.
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Slider> slider;
  std::string prefix;
  std::string postfix;
  /// A numeric format ("F0", "0.#"); empty prints the plain value.
  std::string format;
  float prevValue = 0;

  void UpdateUI(float value);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Ref<engine::Slider> subscribed_;
};
