#pragma once

#include "engine/render/Shader.h"

/// One look's place on a renderer: whether the look may be drawn there, and with which shader.
struct EffectSlot {
  /// Off: the look is never created on this renderer, whatever a profile switches on.
  bool allow = true;
  /// Empty: the look is not created.
  engine::render::ShaderRef shader;
};
