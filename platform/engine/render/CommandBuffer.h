#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/GpuCommand.h"
#include "engine/render/RasterCommands.h"

namespace engine::render {

class ComputeShader;
class Material;
class Mesh;

/// A list of GPU commands recorded now and run later (Graphics::ExecuteCommandBuffer or a
/// camera event). Nothing is drawn; the commands are kept for the record.
class CommandBuffer {
 public:
  explicit CommandBuffer(std::string bufferName = "") : name(std::move(bufferName)) {}
  std::string name;

  void Clear() { commands_.clear(); }
  const std::vector<GpuCommand>& commands() const { return commands_; }

  /// Copies source into destination, through one pass of the material when given (-1: all).
  void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
            const Material* material = nullptr, int pass = -1);
  /// `face`: a cube face (CubemapFace) or -1; `depthSlice`: an array slice.
  void SetRenderTarget(const RenderTargetIdentifier& target, int mip = 0, int face = -1, int depthSlice = 0);
  void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& background);
  void SetViewport(const Rect& pixels);
  void SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection);
  void DrawMesh(const Mesh& mesh, const Matrix4x4& matrix, const Material& material, int submesh = 0,
                int shaderPass = 0, const MaterialPropertyBlock* properties = nullptr);
  /// Draws the mesh once for each of the first `count` matrices; nothing for none.
  void DrawMeshInstanced(const Mesh& mesh, int submesh, const Material& material, int shaderPass,
                         std::span<const Matrix4x4> matrices, int count);
  void DrawProcedural(const Matrix4x4& matrix, const Material& material, int shaderPass, MeshTopology topology,
                      int vertexCount, int instanceCount = 1, const MaterialPropertyBlock* properties = nullptr);
  /// Runs the kernel over thread groups; the shader's values at this moment are what it sees.
  void DispatchCompute(const ComputeShader& shader, int kernel, int groupsX, int groupsY, int groupsZ);
  void SetGlobalFloat(int propertyId, float value);
  void SetGlobalVector(int propertyId, const Vector4& value);
  void SetGlobalTexture(int propertyId, const RenderTargetIdentifier& texture);
  /// A texture under the property id for the rest of the buffer (and until released).
  void GetTemporaryRT(int propertyId, int width, int height, GraphicsFormat format = GraphicsFormat::R8G8B8A8_UNorm);
  void ReleaseTemporaryRT(int propertyId);
  /// Copies one slice or face and mip into another (-1 elements for flat textures).
  void CopyTexture(const RenderTargetIdentifier& source, int sourceElement, int sourceMip,
                   const RenderTargetIdentifier& destination, int destinationElement, int destinationMip);
  void GenerateMips(const RenderTextureRef& texture);
  void BeginSample(std::string sampler);
  void EndSample(std::string sampler);

 private:
  GpuCommand& Add(GpuCommand::Kind kind);
  std::vector<GpuCommand> commands_;
};

using CommandBufferRef = std::shared_ptr<CommandBuffer>;

/// Command buffers reused across frames: Get one, fill it, execute it, Release it.
class CommandBufferPool {
 public:
  /// A cleared buffer of the pool (a new one when the pool is empty), named as asked.
  static CommandBufferRef Get(std::string name = "");
  /// Gives the buffer back; it is cleared now and handed out again later. Null is ignored.
  static void Release(CommandBufferRef buffer);
  /// Buffers waiting in the pool.
  static int available();
};

}  // namespace engine::render
