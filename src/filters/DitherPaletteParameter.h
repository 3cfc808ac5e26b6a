#pragma once

#include <cstdint>

#include "engine/render/VolumeComponent.h"

/// The fixed four-colour palettes of the palette dither look.
enum class DitherPalette : int32_t { GameBoy = 0, Pico8 = 1, Cga = 2, Grey4 = 3 };

class DitherPaletteParameter : public engine::render::VolumeParameter<DitherPalette> {
 public:
  DitherPaletteParameter(DitherPalette v, bool overridden = false)
      : engine::render::VolumeParameter<DitherPalette>(v, overridden) {}
};
