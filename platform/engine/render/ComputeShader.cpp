/*
 * Stores the values, buffers, textures and keywords set on a compute program and turns a dispatch
 * into a GpuCommand handed to Graphics::Record. Values and int arrays are shared by all kernels,
 * while buffers and textures are kept per kernel and id. The stores are flat lists searched from
 * the front, and setters overwrite an existing entry, so a key appears at most once in each. The
 * command built here carries the enabled keywords, but no values or bindings.
 */
#include "engine/render/ComputeShader.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/Graphics.h"

namespace engine::render {

// Group sizes below 1 are raised to 1, so GetKernelThreadGroupSizes never reports 0.
ComputeShader::ComputeShader(std::string shaderName, std::vector<std::string> kernels, std::vector<std::string> keywords,
                             int threadGroupX, int threadGroupY, int threadGroupZ)
    : name(std::move(shaderName)),
      kernels_(std::move(kernels)),
      keywordSpace_(std::move(keywords)),
      groupX_(std::max(threadGroupX, 1)),
      groupY_(std::max(threadGroupY, 1)),
      groupZ_(std::max(threadGroupZ, 1)) {}

int ComputeShader::FindKernel(std::string_view kernel) const {
  auto it = std::find(kernels_.begin(), kernels_.end(), kernel);
  if (it != kernels_.end()) return static_cast<int>(it - kernels_.begin());
  Debug::LogError("Kernel '" + std::string(kernel) + "' not found in " + name + ".");
  return -1;
}

bool ComputeShader::HasKernel(std::string_view kernel) const {
  return std::find(kernels_.begin(), kernels_.end(), kernel) != kernels_.end();
}

void ComputeShader::GetKernelThreadGroupSizes(int, unsigned& x, unsigned& y, unsigned& z) const {
  x = static_cast<unsigned>(groupX_);
  y = static_cast<unsigned>(groupY_);
  z = static_cast<unsigned>(groupZ_);
}

// SetInt, SetFloat and SetBool end here too, so one id has one slot whatever the type: SetFloat(7,
// 2.5f) followed by GetInt(7) gives 2.
void ComputeShader::SetVector(int id, const Vector4& value) {
  for (auto& [key, v] : values_)
    if (key == id) {
      v = value;
      return;
    }
  values_.emplace_back(id, value);
}

// Kept apart from the vector values: GetInt does not see an array stored under the same id.
void ComputeShader::SetInts(int id, std::vector<int> values) {
  for (auto& [key, v] : arrays_)
    if (key == id) {
      v = std::move(values);
      return;
    }
  arrays_.emplace_back(id, std::move(values));
}

Vector4 ComputeShader::GetVector(int id) const {
  for (const auto& [key, v] : values_)
    if (key == id) return v;
  return {};
}

int ComputeShader::GetInt(int id) const { return static_cast<int>(GetVector(id).x); }
float ComputeShader::GetFloat(int id) const { return GetVector(id).x; }

std::vector<int> ComputeShader::GetInts(int id) const {
  for (const auto& [key, v] : arrays_)
    if (key == id) return v;
  return {};
}

// The pointer goes into bindings_, so it holds only until a binding is added; the setters use it
// at once.
ComputeShader::Binding* ComputeShader::Find(int kernel, int id) {
  for (auto& b : bindings_)
    if (b.kernel == kernel && b.id == id) return &b;
  return nullptr;
}

const ComputeShader::Binding* ComputeShader::Find(int kernel, int id) const {
  for (const auto& b : bindings_)
    if (b.kernel == kernel && b.id == id) return &b;
  return nullptr;
}

// A buffer and a texture under the same kernel and id share one Binding, and setting one leaves
// the other in place.
void ComputeShader::SetBuffer(int kernel, int id, std::shared_ptr<GraphicsBuffer> buffer) {
  if (!ValidKernel(kernel)) return;
  if (Binding* b = Find(kernel, id))
    b->buffer = std::move(buffer);
  else
    bindings_.push_back({kernel, id, std::move(buffer), nullptr});
}

void ComputeShader::SetTexture(int kernel, int id, RenderTextureRef texture) {
  if (!ValidKernel(kernel)) return;
  if (Binding* b = Find(kernel, id))
    b->texture = std::move(texture);
  else
    bindings_.push_back({kernel, id, nullptr, std::move(texture)});
}

std::shared_ptr<GraphicsBuffer> ComputeShader::GetBuffer(int kernel, int id) const {
  const Binding* b = Find(kernel, id);
  return b ? b->buffer : nullptr;
}

RenderTextureRef ComputeShader::GetTexture(int kernel, int id) const {
  const Binding* b = Find(kernel, id);
  return b ? b->texture : nullptr;
}

void ComputeShader::SetKeyword(const LocalKeyword& keyword, bool enabled) {
  if (!keywordSpace_.FindKeyword(keyword.name).isValid) return;
  // Erasing first keeps a keyword listed once however often it is enabled; enabling A in {A, B}
  // gives {B, A}.
  std::erase(enabled_, keyword.name);
  if (enabled) enabled_.push_back(keyword.name);
}

bool ComputeShader::IsKeywordEnabled(const LocalKeyword& keyword) const {
  return std::find(enabled_.begin(), enabled_.end(), keyword.name) != enabled_.end();
}

void ComputeShader::Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) const {
  GpuCommand command;
  command.kind = GpuCommand::Kind::Dispatch;
  command.shader = name;
  command.kernel = kernel;
  // An index outside the shader, such as -1 from FindKernel, is still recorded, with an empty
  // kernel name.
  command.name = ValidKernel(kernel) ? kernels_[static_cast<size_t>(kernel)] : "";
  command.groupsX = std::max(groupsX, 1);
  command.groupsY = std::max(groupsY, 1);
  command.groupsZ = std::max(groupsZ, 1);
  command.keywords = enabled_;
  Graphics::Record(std::move(command));
}

}  // namespace engine::render
