#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// A colour key of a gradient; time 0..1.
struct GradientColorKey {
  Color color;
  float time = 0;
};

/// An alpha key of a gradient; time 0..1.
struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

/// Blend interpolates between neighbouring keys; Fixed holds each key's value up to and including its time.
enum class GradientMode { Blend = 0, Fixed = 1 };

/// A colour over 0..1 built from separate colour and alpha keys. A new gradient is opaque white.
class Gradient {
 public:
  Gradient();

  /// Replaces both key lists (each sorted by time).
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
  GradientMode mode() const { return mode_; }
  void SetMode(GradientMode mode) { mode_ = mode; }

  /// Colour at time; before the first key the first key holds, after the last the last. Without colour keys
  /// the colour is white, without alpha keys alpha is 1.
  Color Evaluate(float time) const;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
  GradientMode mode_ = GradientMode::Blend;
};

}  // namespace engine
