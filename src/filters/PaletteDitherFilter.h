#pragma once

#include <string>
#include <vector>

#include "filters/DitherPaletteParameter.h"
#include "filters/DroneFilterComponent.h"

/// The picture reduced to a fixed four-colour palette with ordered dither.
class PaletteDitherFilter : public DroneFilterComponent {
 public:
  /// The palette the image is reduced to.
  DitherPaletteParameter palette{DitherPalette::GameBoy};
  /// One output pixel in screen pixels at 1080p; 1 skips the enlargement.
  engine::render::ClampedIntParameter pixelSize{3, 1, 8};
  /// Strength of the ordered dither; 0 skips it.
  engine::render::ClampedFloatParameter dither{1.0f, 0.0f, 1.0f};

  std::string displayName() const override { return "Palette Dither"; }
  std::vector<engine::render::VolumeParameterBase*> parameters() override {
    return {&blend, &palette, &pixelSize, &dither};
  }
  std::vector<std::string> parameterNames() const override {
    return {"blend", "palette", "pixelSize", "dither"};
  }
};
