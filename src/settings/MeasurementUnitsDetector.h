#pragma once

/// The device's measurement system, from the locale data (or its country on older systems).
class MeasurementUnitsDetector {
 public:
  enum class MeasurementSystem { SI = 0, UK = 1, US = 2 };

  /// True for SI only.
  static bool IsMetric();
  static MeasurementSystem GetAndroidMeasurementSystem();
};
