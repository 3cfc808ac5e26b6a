#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backend/TunerInfo.h"

/// One car's tuning record: its tuners' entries in order. Text form {"tuners":[{"key":..,"value":..}]}.
struct TuningData {
  std::vector<TunerInfo> tuners;

  /// A record with no entries.
  TuningData() = default;
  /// A record holding the entries.
  explicit TuningData(std::vector<TunerInfo> tuners) : tuners(std::move(tuners)) {}
  /// Reads the members present in the text; empty text gives no entries. Throws
  /// engine::JsonError for text that is not a JSON object.
  explicit TuningData(std::string_view json);

  /// The record's compact JSON text.
  std::string ToJson() const;

  friend bool operator==(const TuningData&, const TuningData&) = default;

  template <class V>
  void Fields(V& v) {
    v("tuners", tuners);
  }
};
