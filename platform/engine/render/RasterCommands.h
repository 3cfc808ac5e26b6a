#pragma once

#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine::render {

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
};

/// The command list of a raster pass. Nothing is drawn; each draw is recorded.
class RasterCommands {
 public:
  explicit RasterCommands(std::vector<DrawCall>& draws) : draws_(draws) {}

  /// Draws `vertexCount` generated vertices `instanceCount` times with one pass of the material.
  void DrawProcedural(const Matrix4x4& matrix, const Material& material, int shaderPass, MeshTopology topology,
                      int vertexCount, int instanceCount, const MaterialPropertyBlock* properties) {
    draws_.push_back({material.name, shaderPass, topology, vertexCount, instanceCount, matrix,
                      properties ? *properties : MaterialPropertyBlock{}, material.shader ? material.shader->name : "",
                      material.ActiveKeywords()});
  }

 private:
  std::vector<DrawCall>& draws_;
};

}  // namespace engine::render
