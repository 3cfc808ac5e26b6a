#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

/// One label with the device's model, system, processor, GPU, API and memory.
class DeviceInfoDisplay : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> text;

  void OnEnable() override;

  static std::string GetDeviceInfo();
  /// Whole gigabytes as an integer ("4"), anything else with one decimal ("1.5", "0.5").
  static std::string ConvertMBtoGB(int mb);
};
