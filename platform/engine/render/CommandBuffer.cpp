/*
 * Records GPU work as a list of GpuCommand entries and recycles the buffers that hold them. Each
 * recording method appends an entry through Add and fills the fields its kind uses, so nothing is
 * drawn here. Several fields carry different things by kind, so a reader must check the kind
 * first. CommandBufferPool hands out buffers from a shared pool and takes them back emptied.
 */
#include "engine/render/CommandBuffer.h"

#include <algorithm>

#include "engine/core/Reset.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine::render {
namespace {

std::vector<CommandBufferRef>& Pool() {
  static std::vector<CommandBufferRef> pool;
  return pool;
}

// Drops only the pool's references; a buffer held elsewhere lives on through its shared pointer.
const bool registered = OnReset([] { Pool().clear(); });

// Takes the names and active keywords as they stand at recording time. A material without a shader
// records an empty shader name.
void Describe(GpuCommand& command, const Material& material, int pass) {
  command.material = material.name;
  command.shaderPass = pass;
  command.shader = material.shader ? material.shader->name : "";
  command.keywords = material.ActiveKeywords();
}

}  // namespace

// Fill the returned entry before calling Add again, since growing the list may move its elements.
GpuCommand& CommandBuffer::Add(GpuCommand::Kind kind) {
  commands_.emplace_back();
  commands_.back().kind = kind;
  return commands_.back();
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
                         const Material* material, int pass) {
  GpuCommand& c = Add(GpuCommand::Kind::Blit);
  c.source = source;
  c.destination = destination;
  // Without a material the entry's material, shader and pass fields keep their defaults.
  if (material) Describe(c, *material, pass);
}

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& target, int mip, int face, int depthSlice) {
  GpuCommand& c = Add(GpuCommand::Kind::SetRenderTarget);
  c.destination = target;
  c.mip = mip;
  // One field serves both faces and slices, and a face wins: face 2 with slice 5 records 2, no
  // face with slice 5 records 5. Slice 0 without a face records -1, whereas face 0 is kept as 0.
  c.element = face >= 0 ? face : depthSlice > 0 ? depthSlice : -1;
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& background) {
  GpuCommand& c = Add(GpuCommand::Kind::ClearRenderTarget);
  c.value = {background.r, background.g, background.b, background.a};
  // For this kind propertyId holds flags: 1 for colour, 2 for depth, 3 for both. The colour in
  // value is recorded even when only depth is cleared.
  c.propertyId = (clearColor ? 1 : 0) | (clearDepth ? 2 : 0);
}

void CommandBuffer::SetViewport(const Rect& pixels) { Add(GpuCommand::Kind::SetViewport).viewport = pixels; }

void CommandBuffer::SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection) {
  GpuCommand& c = Add(GpuCommand::Kind::SetViewProjectionMatrices);
  c.view = view;
  c.projection = projection;
}

void CommandBuffer::DrawMesh(const Mesh& mesh, const Matrix4x4& matrix, const Material& material, int,
                             int shaderPass, const MaterialPropertyBlock* properties) {
  GpuCommand& c = Add(GpuCommand::Kind::DrawMesh);
  c.name = mesh.name;
  c.matrix = matrix;
  c.vertexCount = mesh.vertexCount();
  c.instanceCount = 1;
  Describe(c, material, shaderPass);
  if (properties) c.properties = *properties;
}

void CommandBuffer::DrawMeshInstanced(const Mesh& mesh, int, const Material& material, int shaderPass,
                                      std::span<const Matrix4x4> matrices, int count) {
  // Ten matrices with a count of 4 give 4, and three with a count of 8 give 3. Negative counts are
  // caught before the cast, which would turn them into huge sizes.
  const size_t n = count <= 0 ? 0 : std::min(matrices.size(), static_cast<size_t>(count));
  // Nothing is recorded for zero instances; this also keeps front() below from reading an empty
  // span.
  if (n == 0) return;
  GpuCommand& c = Add(GpuCommand::Kind::DrawMesh);
  c.name = mesh.name;
  // The whole batch is one entry: the first matrix stands for it, and instanceCount tells how many
  // there were.
  c.matrix = matrices.front();
  c.vertexCount = mesh.vertexCount();
  c.instanceCount = static_cast<int>(n);
  Describe(c, material, shaderPass);
}

void CommandBuffer::DrawProcedural(const Matrix4x4& matrix, const Material& material, int shaderPass, MeshTopology,
                                   int vertexCount, int instanceCount, const MaterialPropertyBlock* properties) {
  GpuCommand& c = Add(GpuCommand::Kind::DrawProcedural);
  c.matrix = matrix;
  c.vertexCount = vertexCount;
  c.instanceCount = instanceCount;
  Describe(c, material, shaderPass);
  if (properties) c.properties = *properties;
}

void CommandBuffer::DispatchCompute(const ComputeShader& shader, int kernel, int groupsX, int groupsY, int groupsZ) {
  GpuCommand& c = Add(GpuCommand::Kind::Dispatch);
  c.shader = shader.name;
  c.kernel = kernel;
  const auto& kernels = shader.kernelNames();
  // An index outside the shader's kernels is still recorded in the entry, but its name stays at
  // the default.
  if (kernel >= 0 && static_cast<size_t>(kernel) < kernels.size()) c.name = kernels[static_cast<size_t>(kernel)];
  // Group counts below 1 are raised to 1, so a dispatch of 0, 4, 1 is recorded as 1, 4, 1.
  c.groupsX = groupsX < 1 ? 1 : groupsX;
  c.groupsY = groupsY < 1 ? 1 : groupsY;
  c.groupsZ = groupsZ < 1 ? 1 : groupsZ;
  c.keywords = shader.enabledKeywords();
}

void CommandBuffer::SetGlobalFloat(int propertyId, float value) {
  GpuCommand& c = Add(GpuCommand::Kind::SetGlobalFloat);
  c.propertyId = propertyId;
  // A float shares the vector field and sits in its first component.
  c.value = {value, 0, 0, 0};
}

void CommandBuffer::SetGlobalVector(int propertyId, const Vector4& value) {
  GpuCommand& c = Add(GpuCommand::Kind::SetGlobalVector);
  c.propertyId = propertyId;
  c.value = value;
}

void CommandBuffer::SetGlobalTexture(int propertyId, const RenderTargetIdentifier& texture) {
  GpuCommand& c = Add(GpuCommand::Kind::SetGlobalTexture);
  c.propertyId = propertyId;
  c.source = texture;
}

void CommandBuffer::GetTemporaryRT(int propertyId, int width, int height, GraphicsFormat format) {
  GpuCommand& c = Add(GpuCommand::Kind::GetTemporaryRT);
  c.propertyId = propertyId;
  // The target is identified by the property id itself, so later commands can name the temporary
  // texture with that id.
  c.destination = RenderTargetIdentifier(propertyId);
  c.width = width < 1 ? 1 : width;
  c.height = height < 1 ? 1 : height;
  // The format travels as its enum number in the first component; a reader has to cast it back.
  c.value = {static_cast<float>(static_cast<int>(format)), 0, 0, 0};
}

void CommandBuffer::ReleaseTemporaryRT(int propertyId) { Add(GpuCommand::Kind::ReleaseTemporaryRT).propertyId = propertyId; }

void CommandBuffer::CopyTexture(const RenderTargetIdentifier& source, int sourceElement, int sourceMip,
                                const RenderTargetIdentifier& destination, int destinationElement,
                                int destinationMip) {
  // The source side has its own element and mip fields, while the destination uses the ones
  // SetRenderTarget fills.
  GpuCommand& c = Add(GpuCommand::Kind::CopyTexture);
  c.source = source;
  c.sourceElement = sourceElement;
  c.sourceMip = sourceMip;
  c.destination = destination;
  c.element = destinationElement;
  c.mip = destinationMip;
}

void CommandBuffer::GenerateMips(const RenderTextureRef& texture) {
  // The texture is recorded as the destination, with no source set.
  Add(GpuCommand::Kind::GenerateMips).destination = texture;
}

void CommandBuffer::BeginSample(std::string sampler) { Add(GpuCommand::Kind::BeginSample).name = std::move(sampler); }

void CommandBuffer::EndSample(std::string sampler) { Add(GpuCommand::Kind::EndSample).name = std::move(sampler); }

// Reuses the most recently released buffer, or makes one when the pool is empty. It does no
// clearing itself and relies on Release having done so; the name is replaced each time.
CommandBufferRef CommandBufferPool::Get(std::string name) {
  auto& pool = Pool();
  CommandBufferRef buffer;
  if (pool.empty()) {
    buffer = std::make_shared<CommandBuffer>();
  } else {
    buffer = std::move(pool.back());
    pool.pop_back();
  }
  buffer->name = std::move(name);
  return buffer;
}

// Hands the buffer back for reuse; null is ignored. Callers should drop their own references, as
// the next Get may give the same object to someone else. Clearing comes before the duplicate
// check, so releasing a pooled buffer again still empties it.
void CommandBufferPool::Release(CommandBufferRef buffer) {
  if (!buffer) return;
  buffer->Clear();
  // A buffer given back twice would be handed to two users at once.
  for (const auto& pooled : Pool())
    if (pooled == buffer) return;
  Pool().push_back(std::move(buffer));
}

int CommandBufferPool::available() { return static_cast<int>(Pool().size()); }

}  // namespace engine::render
