#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine::render {

/// A graph texture as a draw sees it: the graph that made it, its index there and its name.
/// Only the graph of the frame that made it takes it as valid (RenderGraph::IsValid).
struct TextureHandle {
  int index = -1;
  /// Kept for the whole run (see TextureName), so copying a handle allocates nothing.
  std::string_view name;
  int graph = 0;
  bool IsValid() const { return index >= 0; }
};

/// The run-long copy of a texture name that handles point at; the same text gives the same copy.
std::string_view TextureName(std::string_view name);

/// Per-draw shader values that override the material's, by property id.
class MaterialPropertyBlock {
 public:
  using Value = std::variant<float, Vector4, TextureHandle, Matrix4x4>;

  void Clear() { values_.clear(); }
  bool isEmpty() const { return values_.empty(); }
  void SetFloat(int id, float value) { Set(id, value); }
  /// Ints are kept as floats, as shaders see them.
  void SetInt(int id, int value) { Set(id, static_cast<float>(value)); }
  void SetVector(int id, const Vector4& value) { Set(id, value); }
  void SetColor(int id, const Color& value) { Set(id, Vector4{value.r, value.g, value.b, value.a}); }
  void SetTexture(int id, const TextureHandle& value) { Set(id, value); }
  void SetMatrix(int id, const Matrix4x4& value) { Set(id, value); }
  /// The value under the id, or null when it was never set (or is of another kind).
  const float* GetFloat(int id) const { return Get<float>(id); }
  const Vector4* GetVector(int id) const { return Get<Vector4>(id); }
  const TextureHandle* GetTexture(int id) const { return Get<TextureHandle>(id); }
  const Matrix4x4* GetMatrix(int id) const { return Get<Matrix4x4>(id); }

 private:
  void Set(int id, Value value) {
    for (auto& [key, v] : values_)
      if (key == id) {
        v = std::move(value);
        return;
      }
    values_.emplace_back(id, std::move(value));
  }
  template <class T>
  const T* Get(int id) const {
    for (const auto& [key, v] : values_)
      if (key == id) return std::get_if<T>(&v);
    return nullptr;
  }
  std::vector<std::pair<int, Value>> values_;
};

}  // namespace engine::render
