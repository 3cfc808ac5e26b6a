#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/render/PixelBuffer.h"
#include "engine/render/RasterCommands.h"
#include "engine/render/RenderGraph.h"

namespace engine::render {

class Camera;

/// What a processor program sees of one draw: the pass that issued it, the draw with its shader
/// values, the texture the pass reads (a copy taken before the draw) and its colour target.
struct CpuProgramContext {
  const RecordedPass& pass;
  const DrawCall& draw;
  /// The first texture the pass reads that holds pixels; null when it reads none.
  const PixelBuffer* source;
  PixelBuffer& target;
  /// Any texture of the frame by name, as it is now; null when it holds no pixels. For draws
  /// that read more than their source (a blurred copy, say).
  std::function<const PixelBuffer*(std::string_view)> texture = {};
  /// The texture an earlier pass of the frame made global under a shader property, as it is
  /// now; null when none did or it holds no pixels.
  std::function<const PixelBuffer*(int propertyId)> globalTexture = {};
  /// The camera being rendered: its clip planes turn depth back into distance.
  const Camera* camera = nullptr;
};

using CpuProgram = std::function<void(const CpuProgramContext&)>;

/// Processor stand-ins for shaders, by shader name: a recorded draw whose shader has one runs it
/// over the pixels of the frame; a draw whose shader has none leaves them as they are. A reset
/// forgets every program.
class CpuPrograms {
 public:
  /// Replaces a program already registered under the name.
  static void Register(std::string shaderName, CpuProgram program);
  static void Unregister(std::string_view shaderName);
  /// Null when the shader has no program.
  static const CpuProgram* Find(std::string_view shaderName);
};

}  // namespace engine::render
