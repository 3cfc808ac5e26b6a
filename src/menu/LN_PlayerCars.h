#pragma once

#include <string>

/// A data asset kept for the scenes that refer to it; it carries nothing.
struct LN_PlayerCars {
  std::string nothing;

  template <class V>
  void Fields(V& v) {
    v("nothing", nothing);
  }
};
