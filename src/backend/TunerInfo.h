#pragma once

#include <string>
#include <utility>

/// One tuner's entry in a car's tuning record.
struct TunerInfo {
  /// The tuner's name, its save key inside the record.
  std::string key;
  /// The tuner's own JSON text, carried as a string.
  std::string value;

  TunerInfo() = default;
  TunerInfo(std::string key, std::string value) : key(std::move(key)), value(std::move(value)) {}

  friend bool operator==(const TunerInfo&, const TunerInfo&) = default;

  template <class V>
  void Fields(V& v) {
    v("key", key);
    v("value", value);
  }
};
