#pragma once

#include "engine/render/Material.h"

namespace engine::render {
class Renderer;
}

/// Materials a car changes at run time are its own copies, named as the engine names them, so
/// the shared asset stays as it was.
struct RuntimeMaterial {
  /// A copy made at run time (by this code or anything else that gave a renderer its own material).
  static bool IsCopy(const engine::render::Material& material);
  /// The material itself when it is already a run-time copy, else a new copy of it.
  static engine::render::MaterialRef CopyOf(const engine::render::MaterialRef& material);
  /// The renderer's first material as its own copy, made once and put in its slot; none without one.
  static engine::render::MaterialRef Own(engine::render::Renderer* renderer);
};
