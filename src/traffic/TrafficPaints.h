#pragma once

#include <memory>
#include <vector>

#include "traffic/TrafficPaintType.h"

/// The shared table of traffic paint finishes (resource "TrafficPaints").
struct TrafficPaints {
  std::vector<TrafficPaintType> Types;

  template <class V>
  void Fields(V& v) {
    v("Types", Types);
  }

  /// The table, loaded on first use and kept; null while the resource is missing.
  static std::shared_ptr<const TrafficPaints> Instance();
};
