#pragma once

#include <optional>

/// Prints the reflection budget whenever the scalers move it, and applies a forced processor
/// pressure to the adaptive-performance scalers when asked.
class ReflectionReport {
 public:
  ReflectionReport();
  ~ReflectionReport();
  ReflectionReport(const ReflectionReport&) = delete;
  ReflectionReport& operator=(const ReflectionReport&) = delete;

  /// Raises every processor scaler of the service to the level (after the boot made them).
  static void ApplyCpuPressure(int level);

 private:
  int handler_ = 0;
};
