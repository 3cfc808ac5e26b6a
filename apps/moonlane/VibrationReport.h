#pragma once

#include <optional>

#include "engine/services/AndroidVibrator.h"

/// The phone's vibrator as the program plays it: without a device, a phone that cannot vibrate;
/// with one, every command it receives is printed.
class VibrationReport {
 public:
  explicit VibrationReport(const std::optional<engine::VibratorDevice>& device);
  ~VibrationReport();
  VibrationReport(const VibrationReport&) = delete;
  VibrationReport& operator=(const VibrationReport&) = delete;

 private:
  int handler_ = 0;
};
