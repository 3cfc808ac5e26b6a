#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderTexture.h"

namespace engine::render {

/// What a command reads or writes: a texture of the caller's, a temporary texture by property
/// id, or the camera's own target.
struct RenderTargetIdentifier {
  RenderTargetIdentifier() = default;
  RenderTargetIdentifier(RenderTextureRef target) : texture(std::move(target)) {}
  explicit RenderTargetIdentifier(int temporaryPropertyId) : temporaryId(temporaryPropertyId) {}
  static RenderTargetIdentifier CameraTarget() {
    RenderTargetIdentifier id;
    id.cameraTarget = true;
    return id;
  }

  RenderTextureRef texture;
  int temporaryId = 0;
  bool cameraTarget = false;

  /// For records: the texture's name, "temporary <id>" or "camera target"; empty for none.
  std::string Describe() const;
};

/// One recorded GPU command, of a command buffer or a direct call.
struct GpuCommand {
  enum class Kind {
    Blit,
    SetRenderTarget,
    ClearRenderTarget,
    SetViewport,
    SetViewProjectionMatrices,
    DrawMesh,
    DrawProcedural,
    Dispatch,
    SetGlobalFloat,
    SetGlobalVector,
    SetGlobalTexture,
    GetTemporaryRT,
    ReleaseTemporaryRT,
    CopyTexture,
    GenerateMips,
    BeginSample,
    EndSample,
  };
  Kind kind = Kind::Blit;
  /// Sampler, kernel or mesh name.
  std::string name;
  RenderTargetIdentifier source, destination;
  std::string material;
  int shaderPass = 0;
  /// The material's or compute shader's name.
  std::string shader;
  std::vector<std::string> keywords;
  int kernel = -1;
  int groupsX = 0, groupsY = 0, groupsZ = 0;
  int propertyId = 0;
  Vector4 value;
  int mip = 0, sourceMip = 0;
  /// Cube face or array slice written (-1 for a flat target), and the one read.
  int element = -1, sourceElement = -1;
  Rect viewport;
  Matrix4x4 matrix = Matrix4x4::identity();
  Matrix4x4 view = Matrix4x4::identity(), projection = Matrix4x4::identity();
  MaterialPropertyBlock properties;
  int vertexCount = 0, instanceCount = 0;
  /// For GetTemporaryRT: the size asked for.
  int width = 0, height = 0;
};

}  // namespace engine::render
