/*
 * Asks Android's ICU data for the default locale's measurement system and maps the answer to an
 * enum. When that throws, the locale's country code decides instead. IsMetric reduces the result
 * to a yes or no.
 */
#include "settings/MeasurementUnitsDetector.h"

#include <string>

#include "engine/core/LogCategory.h"
#include "engine/services/AndroidJavaClass.h"

namespace {

constexpr engine::LogCategory kLog{"MeasurementUnitsDetector"};

// Names other than "UK" and "US" fall to SI, so an unexpected answer reads as metric.
MeasurementUnitsDetector::MeasurementSystem FromName(const std::string& name) {
  using System = MeasurementUnitsDetector::MeasurementSystem;
  if (name == "UK") return System::UK;
  if (name == "US") return System::US;
  return System::SI;
}

// Older systems lack the measurement query: the country decides (the US and Myanmar use miles).
MeasurementUnitsDetector::MeasurementSystem FromCountry(const engine::AndroidJavaClass& locales,
                                                         const std::string& locale) {
  using System = MeasurementUnitsDetector::MeasurementSystem;
  try {
    // "GB" gives SI here, so UK can come only from the ICU query.
    const std::string country = locales.CallStatic<std::string>("getCountry", locale);
    return country == "US" || country == "MM" ? System::US : System::SI;
  } catch (const std::exception&) {
    return System::SI;
  }
}

}  // namespace

bool MeasurementUnitsDetector::IsMetric() { return GetAndroidMeasurementSystem() == MeasurementSystem::SI; }

MeasurementUnitsDetector::MeasurementSystem MeasurementUnitsDetector::GetAndroidMeasurementSystem() {
  const engine::AndroidJavaClass locales("java.util.Locale");
  // Declared outside the try so the handler can still pass the locale on when getDefault worked
  // and only the ICU query failed.
  std::string locale;
  try {
    locale = locales.CallStatic<std::string>("getDefault");
    return FromName(engine::AndroidJavaClass("android.icu.util.LocaleData")
                        .CallStatic<std::string>("getMeasurementSystem", locale));
  } catch (const std::exception& error) {
    kLog.Warning(std::string("Android fallback (old device or error): ") + error.what());
    return FromCountry(locales, locale);
  }
}
