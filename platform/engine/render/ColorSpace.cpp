/*
 * Holds the project-wide colour space in one shared value, which the setter replaces and a reset
 * returns to Linear.
 */
#include "engine/render/ColorSpace.h"

#include "engine/core/Reset.h"

namespace engine::render {
namespace {

ColorSpace& Space() {
  static ColorSpace space = ColorSpace::Linear;
  return space;
}

const bool registered = OnReset([] { Space() = ColorSpace::Linear; });

}  // namespace

ColorSpace activeColorSpace() { return Space(); }
void SetActiveColorSpace(ColorSpace space) { Space() = space; }

}  // namespace engine::render
