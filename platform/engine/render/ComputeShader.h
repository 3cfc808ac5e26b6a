#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/render/GraphicsBuffer.h"
#include "engine/render/LocalKeyword.h"
#include "engine/render/RenderTexture.h"

namespace engine::render {

/// A compute program asset: named kernels, the keywords it declares, and the values, buffers
/// and textures set on it. Dispatches are recorded, never run.
class ComputeShader {
 public:
  ComputeShader(std::string shaderName, std::vector<std::string> kernels, std::vector<std::string> keywords = {},
                int threadGroupX = 8, int threadGroupY = 8, int threadGroupZ = 1);

  std::string name;
  /// A copy with its own values (the engine's instantiate).
  std::shared_ptr<ComputeShader> Instantiate() const { return std::make_shared<ComputeShader>(*this); }

  /// The kernel's index; -1 with an error log when the shader has no such kernel.
  int FindKernel(std::string_view kernel) const;
  bool HasKernel(std::string_view kernel) const;
  const std::vector<std::string>& kernelNames() const { return kernels_; }
  /// Threads per group of the kernel (the same for all kernels here).
  void GetKernelThreadGroupSizes(int kernel, unsigned& x, unsigned& y, unsigned& z) const;

  void SetInt(int id, int value) { SetVector(id, {static_cast<float>(value), 0, 0, 0}); }
  void SetFloat(int id, float value) { SetVector(id, {value, 0, 0, 0}); }
  void SetBool(int id, bool value) { SetInt(id, value ? 1 : 0); }
  void SetVector(int id, const Vector4& value);
  void SetInts(int id, std::vector<int> values);
  /// 0 (or zero) when never set.
  int GetInt(int id) const;
  float GetFloat(int id) const;
  Vector4 GetVector(int id) const;
  std::vector<int> GetInts(int id) const;
  /// A kernel outside the shader is ignored.
  void SetBuffer(int kernel, int id, std::shared_ptr<GraphicsBuffer> buffer);
  void SetTexture(int kernel, int id, RenderTextureRef texture);
  std::shared_ptr<GraphicsBuffer> GetBuffer(int kernel, int id) const;
  RenderTextureRef GetTexture(int kernel, int id) const;

  const LocalKeywordSpace& keywordSpace() const { return keywordSpace_; }
  void EnableKeyword(const LocalKeyword& keyword) { SetKeyword(keyword, true); }
  void DisableKeyword(const LocalKeyword& keyword) { SetKeyword(keyword, false); }
  /// Keywords the shader does not declare are ignored.
  void SetKeyword(const LocalKeyword& keyword, bool enabled);
  bool IsKeywordEnabled(const LocalKeyword& keyword) const;
  const std::vector<std::string>& enabledKeywords() const { return enabled_; }

  /// Runs the kernel now over thread groups (each count at least 1); recorded on Graphics.
  void Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) const;

 private:
  struct Binding {
    int kernel, id;
    std::shared_ptr<GraphicsBuffer> buffer;
    RenderTextureRef texture;
  };
  bool ValidKernel(int kernel) const { return kernel >= 0 && static_cast<size_t>(kernel) < kernels_.size(); }
  Binding* Find(int kernel, int id);
  const Binding* Find(int kernel, int id) const;

  std::vector<std::string> kernels_;
  LocalKeywordSpace keywordSpace_;
  int groupX_, groupY_, groupZ_;
  std::vector<std::pair<int, Vector4>> values_;
  std::vector<std::pair<int, std::vector<int>>> arrays_;
  std::vector<Binding> bindings_;
  std::vector<std::string> enabled_;
};

using ComputeShaderRef = std::shared_ptr<ComputeShader>;

}  // namespace engine::render
