#pragma once

#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

/// The online traffic sliders: always start from the defaults and write only the run values,
/// which the lobby reads when it creates a room.
class LN_TrafficSettingsNetplay : public engine::MonoBehaviour {
 public:
  static constexpr int AmountDefault = 40;
  static constexpr int SpeedDefault = 100;
  static constexpr int AgressionDefault = 40;
  static constexpr std::string_view RuntimeAmountKey = "TrafAmountRun";
  static constexpr std::string_view RuntimeSpeedKey = "TrafSpeedRun";
  static constexpr std::string_view RuntimeAgressionKey = "TrafAgressionRun";

  engine::Ref<engine::Slider> amount;
  engine::Ref<engine::Slider> speed;
  engine::Ref<engine::Slider> agression;

  void OnEnable() override;
  void OnDisable() override;
  void SetFromValues();
  void SaveValues(float changed);
};
