#pragma once

namespace engine::render {

/// The colour space the project renders in.
enum class ColorSpace { Gamma = 0, Linear = 1 };

/// The project's colour space (Linear unless set; a reset gives Linear).
ColorSpace activeColorSpace();
void SetActiveColorSpace(ColorSpace space);

}  // namespace engine::render
