/*
 * Plain finish values for one paint, with a field visitor that pairs each value with its name.
 */
#pragma once

/// The finish of a traffic car paint.
struct TrafficPaintType {
  enum class ColorDistortion { None = 0, Shift = 1 };

  float Smoothness = 0;
  float ClearcoatSmoothness = 0;
  float Metallic = 0;
  float Darken = 0;
  ColorDistortion Distortion = ColorDistortion::None;

  // The visitor gets references, so it can write the fields as well as read them.
  template <class V>
  void Fields(V& v) {
    v("Smoothness", Smoothness);
    v("ClearcoatSmoothness", ClearcoatSmoothness);
    v("Metallic", Metallic);
    v("Darken", Darken);
    v("Distortion", Distortion);
  }
};
