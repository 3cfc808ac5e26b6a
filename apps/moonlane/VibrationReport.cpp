/*
 * Installs the vibrator the program plays on and, for a given device, prints its vibrations until
 * this object is destroyed.
 */
#include "VibrationReport.h"

#include <cstdio>

#include "engine/core/Format.h"

VibrationReport::VibrationReport(const std::optional<engine::VibratorDevice>& device) {
  engine::VibratorDevice phone;
  phone.hasVibrator = false;
  engine::AndroidVibrator::Install(device ? *device : phone);
  // No handler is added here, so handler_ stays 0 and the destructor removes nothing.
  if (!device) return;
  handler_ = engine::AndroidVibrator::vibrated.AddHandler([](const engine::Vibration& vibration) {
    std::printf("%s\n", engine::Format("Vibration at {0:F2} s: {1}", vibration.time, vibration.Describe()).c_str());
  });
}

VibrationReport::~VibrationReport() {
  if (handler_) engine::AndroidVibrator::vibrated.RemoveHandler(handler_);
}
