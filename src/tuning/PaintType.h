#pragma once

#include <cstdint>

/// One paint finish: the values written to the car paint and its price in the shop.
struct PaintType {
  enum class ColorDistortion : std::int32_t { None = 0, Chameleon = 1, Shift = 2 };

  /// Body paint only: write the main colour and leave the rest as the material has it.
  bool ApplyOnlyColor = false;
  float Smoothness = 0;
  float ClearcoatSmoothness = 0;
  float Metallic = 0;
  float Darken = 0;
  ColorDistortion Distortion = ColorDistortion::None;
  std::int32_t Price = 0;

  template <class V>
  void Fields(V& v) {
    v("ApplyOnlyColor", ApplyOnlyColor);
    v("Smoothness", Smoothness);
    v("ClearcoatSmoothness", ClearcoatSmoothness);
    v("Metallic", Metallic);
    v("Darken", Darken);
    v("Distortion", Distortion);
    v("Price", Price);
  }
};
