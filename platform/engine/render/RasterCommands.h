#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine::render {

class Mesh;

enum class MeshTopology { Triangles = 0, Lines = 3, Points = 5 };

/// One draw a pass issued, with the shader values it was given.
struct DrawCall {
  std::string material;
  int shaderPass = 0;
  MeshTopology topology = MeshTopology::Triangles;
  int vertexCount = 0;
  int instanceCount = 0;
  Matrix4x4 matrix = Matrix4x4::identity();
  MaterialPropertyBlock properties;
  /// The material's shader; empty when it has none.
  std::string shader;
  /// The keywords the draw saw, local and global, sorted.
  std::vector<std::string> keywords;
  /// The mesh drawn; empty for generated vertices.
  std::string mesh;
  /// Every instance's matrix, for instanced draws given a count; empty otherwise.
  std::vector<Matrix4x4> instances;
  /// The innermost profiling scope open at the draw; empty outside any.
  std::string profilingScope;
  /// The mesh and material themselves, for processor programs, which run while the frame is
  /// drawn; not to be read once the frame is over (either may be gone by then).
  const Mesh* sourceMesh = nullptr;
  const Material* sourceMaterial = nullptr;
};

/// The command list of a raster pass. Nothing is drawn; each draw is recorded.
class RasterCommands {
 public:
  /// Records after what the lists already hold.
  explicit RasterCommands(std::vector<DrawCall>& draws, std::vector<std::string>* scopes = nullptr)
      : draws_(draws), scopes_(scopes), drawCount_(draws.size()), scopeCount_(scopes ? scopes->size() : 0) {}
  struct RewriteTag {};
  /// Records over the lists from their start, reusing the storage of the entries they hold;
  /// Finish cuts them to what was recorded.
  static constexpr RewriteTag Rewrite{};
  RasterCommands(std::vector<DrawCall>& draws, std::vector<std::string>* scopes, RewriteTag)
      : draws_(draws), scopes_(scopes) {}
  void Finish();

  /// Draws `vertexCount` generated vertices `instanceCount` times with one pass of the material.
  void DrawProcedural(const Matrix4x4& matrix, const Material& material, int shaderPass, MeshTopology topology,
                      int vertexCount, int instanceCount, const MaterialPropertyBlock* properties);
  /// Draws the mesh once with one pass of the material.
  void DrawMesh(const Mesh& mesh, const Matrix4x4& matrix, const Material& material, int submesh, int shaderPass,
                const MaterialPropertyBlock* properties = nullptr);
  /// Draws the mesh once per matrix; the first matrix is the one recorded.
  void DrawMeshInstanced(const Mesh& mesh, int submesh, const Material& material, int shaderPass,
                         const std::vector<Matrix4x4>& matrices, const MaterialPropertyBlock* properties = nullptr);
  /// Draws the mesh once for each of the first `count` matrices (no draw for none); the draw
  /// keeps them all.
  void DrawMeshInstanced(const Mesh& mesh, int submesh, const Material& material, int shaderPass,
                         std::span<const Matrix4x4> matrices, int count,
                         const MaterialPropertyBlock* properties = nullptr);

  /// Opens and closes a named profiling scope; scopes nest. Draws remember the innermost.
  void BeginSample(std::string_view name);
  void EndSample();

 private:
  DrawCall& Make(const Matrix4x4& matrix, const Material& material, int shaderPass,
                 const MaterialPropertyBlock* properties);
  std::vector<DrawCall>& draws_;
  std::vector<std::string>* scopes_;
  size_t drawCount_ = 0, scopeCount_ = 0;
  // Scopes are kept in `ownScopes_` when the caller keeps none; the open ones by their index
  // there, innermost last (deeper than the array goes, the innermost named is the deepest kept).
  std::vector<std::string> ownScopes_;
  std::array<size_t, 32> open_{};
  size_t openCount_ = 0;
};

}  // namespace engine::render
