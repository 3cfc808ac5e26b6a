#pragma once

#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

/// The main menu's traffic sliders: remembers the menu values and hands them to the next run.
class LN_TrafficSettings : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view AmountKey = "TrafAmountOf";
  static constexpr std::string_view SpeedKey = "TrafSpeedOf";
  static constexpr std::string_view AgressionKey = "TrafAgressionOf";
  static constexpr std::string_view RuntimeAmountKey = "TrafAmountRun";
  static constexpr std::string_view RuntimeSpeedKey = "TrafSpeedRun";
  static constexpr std::string_view RuntimeAgressionKey = "TrafAgressionRun";

  engine::Ref<engine::Slider> amount;
  engine::Ref<engine::Slider> speed;
  engine::Ref<engine::Slider> agression;

  void OnEnable() override;
  void OnDisable() override;
  void SetFromValues();
  /// The slider value that triggered the call is not used: all three are read.
  void SaveValues(float changed);
};
