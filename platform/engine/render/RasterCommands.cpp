#include "engine/render/RasterCommands.h"

#include <algorithm>

#include "engine/render/Mesh.h"

namespace engine::render {

DrawCall RasterCommands::Make(const Matrix4x4& matrix, const Material& material, int shaderPass,
                              const MaterialPropertyBlock* properties) const {
  DrawCall draw;
  draw.material = material.name;
  draw.shaderPass = shaderPass;
  draw.matrix = matrix;
  // A copy: the caller reuses its block for the next draw.
  if (properties) draw.properties = *properties;
  draw.shader = material.shader ? material.shader->name : "";
  draw.keywords = material.ActiveKeywords();
  if (!open_.empty()) draw.profilingScope = open_.back();
  draw.sourceMaterial = &material;
  return draw;
}

void RasterCommands::DrawProcedural(const Matrix4x4& matrix, const Material& material, int shaderPass,
                                    MeshTopology topology, int vertexCount, int instanceCount,
                                    const MaterialPropertyBlock* properties) {
  DrawCall draw = Make(matrix, material, shaderPass, properties);
  draw.topology = topology;
  draw.vertexCount = vertexCount;
  draw.instanceCount = instanceCount;
  draws_.push_back(std::move(draw));
}

void RasterCommands::DrawMesh(const Mesh& mesh, const Matrix4x4& matrix, const Material& material, int,
                              int shaderPass, const MaterialPropertyBlock* properties) {
  DrawCall draw = Make(matrix, material, shaderPass, properties);
  draw.mesh = mesh.name;
  draw.sourceMesh = &mesh;
  draw.vertexCount = mesh.vertexCount();
  draw.instanceCount = 1;
  draws_.push_back(std::move(draw));
}

void RasterCommands::DrawMeshInstanced(const Mesh& mesh, int, const Material& material, int shaderPass,
                                       const std::vector<Matrix4x4>& matrices,
                                       const MaterialPropertyBlock* properties) {
  if (matrices.empty()) return;
  DrawCall draw = Make(matrices.front(), material, shaderPass, properties);
  draw.mesh = mesh.name;
  draw.sourceMesh = &mesh;
  draw.vertexCount = mesh.vertexCount();
  draw.instanceCount = static_cast<int>(matrices.size());
  draws_.push_back(std::move(draw));
}

void RasterCommands::DrawMeshInstanced(const Mesh& mesh, int, const Material& material, int shaderPass,
                                       std::span<const Matrix4x4> matrices, int count,
                                       const MaterialPropertyBlock* properties) {
  const size_t n = count <= 0 ? 0 : std::min(matrices.size(), static_cast<size_t>(count));
  if (n == 0) return;
  DrawCall draw = Make(matrices.front(), material, shaderPass, properties);
  draw.mesh = mesh.name;
  draw.sourceMesh = &mesh;
  draw.vertexCount = mesh.vertexCount();
  draw.instanceCount = static_cast<int>(n);
  draw.instances.assign(matrices.begin(), matrices.begin() + static_cast<std::ptrdiff_t>(n));
  draws_.push_back(std::move(draw));
}

void RasterCommands::BeginSample(std::string name) {
  if (scopes_) scopes_->push_back(name);
  open_.push_back(std::move(name));
}

void RasterCommands::EndSample() {
  if (!open_.empty()) open_.pop_back();
}

}  // namespace engine::render
