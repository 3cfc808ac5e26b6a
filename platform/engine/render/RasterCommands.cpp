/*
 * Records draws into a caller's list, each with the material, matrix, properties and innermost
 * profiling scope it was issued with. Every draw method goes through Make, which fills the next
 * entry, and then adds what is particular to it. A draw counter, not the list's size, marks the
 * end of the recording, so entries of an earlier frame can be overwritten in place; Finish must
 * then cut off what is left over.
 */
#include "engine/render/RasterCommands.h"

#include <algorithm>

#include "engine/render/Mesh.h"

namespace engine::render {

// The i-th entry of a list being rewritten in place, made when the list is too short.
template <class T>
T& Slot(std::vector<T>& list, size_t i) {
  // Growing may move the entries, so a reference from an earlier call must not be kept.
  if (i >= list.size()) list.resize(i + 1);
  return list[i];
}

DrawCall& RasterCommands::Make(const Matrix4x4& matrix, const Material& material, int shaderPass,
                               const MaterialPropertyBlock* properties) {
  // Written field by field into the entry, which may hold an earlier frame's draw: its strings
  // and lists keep their storage.
  DrawCall& draw = Slot(draws_, drawCount_++);
  draw.material = material.name;
  draw.shaderPass = shaderPass;
  draw.topology = MeshTopology::Triangles;
  // Every field has to be set here or by the caller, or an earlier frame's value would show
  // through.
  draw.vertexCount = draw.instanceCount = 0;
  draw.matrix = matrix;
  // A copy: the caller reuses its block for the next draw.
  if (properties) draw.properties = *properties;
  else draw.properties.Clear();
  if (material.shader) draw.shader = material.shader->name;
  else draw.shader.clear();
  material.ActiveKeywords(draw.keywords);
  draw.mesh.clear();
  draw.instances.clear();
  const std::vector<std::string>& scopes = scopes_ ? *scopes_ : ownScopes_;
  // open_ holds 32 indices: with 33 scopes open, this reads entry 31, the deepest one kept.
  if (openCount_ > 0) draw.profilingScope = scopes[open_[std::min(openCount_, open_.size()) - 1]];
  else draw.profilingScope.clear();
  draw.sourceMesh = nullptr;
  draw.sourceMaterial = &material;
  return draw;
}

void RasterCommands::DrawProcedural(const Matrix4x4& matrix, const Material& material, int shaderPass,
                                    MeshTopology topology, int vertexCount, int instanceCount,
                                    const MaterialPropertyBlock* properties) {
  DrawCall& draw = Make(matrix, material, shaderPass, properties);
  draw.topology = topology;
  draw.vertexCount = vertexCount;
  draw.instanceCount = instanceCount;
}

void RasterCommands::DrawMesh(const Mesh& mesh, const Matrix4x4& matrix, const Material& material, int,
                              int shaderPass, const MaterialPropertyBlock* properties) {
  DrawCall& draw = Make(matrix, material, shaderPass, properties);
  draw.mesh = mesh.name;
  draw.sourceMesh = &mesh;
  draw.vertexCount = mesh.vertexCount();
  draw.instanceCount = 1;
}

void RasterCommands::DrawMeshInstanced(const Mesh& mesh, int, const Material& material, int shaderPass,
                                       const std::vector<Matrix4x4>& matrices,
                                       const MaterialPropertyBlock* properties) {
  if (matrices.empty()) return;
  DrawCall& draw = Make(matrices.front(), material, shaderPass, properties);
  draw.mesh = mesh.name;
  draw.sourceMesh = &mesh;
  draw.vertexCount = mesh.vertexCount();
  draw.instanceCount = static_cast<int>(matrices.size());
}

void RasterCommands::DrawMeshInstanced(const Mesh& mesh, int, const Material& material, int shaderPass,
                                       std::span<const Matrix4x4> matrices, int count,
                                       const MaterialPropertyBlock* properties) {
  // The sign is tested before the cast, which would turn -1 into a huge count. Five matrices with
  // count 8 give 5, with count 3 give 3.
  const size_t n = count <= 0 ? 0 : std::min(matrices.size(), static_cast<size_t>(count));
  if (n == 0) return;
  DrawCall& draw = Make(matrices.front(), material, shaderPass, properties);
  draw.mesh = mesh.name;
  draw.sourceMesh = &mesh;
  draw.vertexCount = mesh.vertexCount();
  draw.instanceCount = static_cast<int>(n);
  draw.instances.assign(matrices.begin(), matrices.begin() + static_cast<std::ptrdiff_t>(n));
}

void RasterCommands::BeginSample(std::string_view name) {
  std::vector<std::string>& scopes = scopes_ ? *scopes_ : ownScopes_;
  const size_t at = scopes_ ? scopeCount_++ : ownScopes_.size();
  Slot(scopes, at) = name;
  // Past 32 the index is not kept but the depth still counts, so each EndSample matches its
  // BeginSample.
  if (openCount_ < open_.size()) open_[openCount_] = at;
  ++openCount_;
}

void RasterCommands::EndSample() {
  // The name stays in the list; only the depth drops. A surplus call is ignored.
  if (openCount_ > 0) --openCount_;
}

void RasterCommands::Finish() {
  // Matters after a rewrite: 10 old entries and 7 new draws leave 7. When appending, the sizes
  // already agree.
  draws_.resize(drawCount_);
  if (scopes_) scopes_->resize(scopeCount_);
}

}  // namespace engine::render
