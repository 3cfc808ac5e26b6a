#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/LocalKeyword.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace engine::render {

class GraphicsBuffer;

class Material;
using MaterialRef = std::shared_ptr<Material>;

/// The flags of run-time materials: out of every listing and never written to a scene.
inline constexpr HideFlags HiddenAndNeverSaved =
    HideFlags::HideInHierarchy | HideFlags::HideInInspector | HideFlags::DontSave;

/// A material: a name, its shader and its property values by property id. Nothing is drawn.
class Material {
 public:
  std::string name;
  /// May be null (a material made without one, or whose shader was stripped).
  ShaderRef shader;
  /// HiddenAndNeverSaved for the run-time materials features make.
  HideFlags hideFlags = HideFlags::None;

  Material() = default;
  explicit Material(std::string materialName) : name(std::move(materialName)) {}
  /// A material of the shader, named after it.
  explicit Material(ShaderRef materialShader);

  /// A run-time material of the shader, hidden and never saved; null without a shader.
  static MaterialRef CreateHidden(const ShaderRef& shader);
  /// The same for the build's shader of that name; null when the build has none.
  static MaterialRef CreateHidden(std::string_view shaderName);

  /// The id of a property name; the same name always gives the same id.
  static int PropertyToID(std::string_view propertyName);

  void SetColor(int id, const Color& value);
  /// Black when the property was never set as a colour.
  Color GetColor(int id) const;
  void SetFloat(int id, float value);
  /// 0 when the property was never set as a float.
  float GetFloat(int id) const;
  /// Ints are kept as floats, as shaders see them.
  void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
  void SetVector(int id, const Vector4& value);
  /// Zero when the property was never set as a vector.
  Vector4 GetVector(int id) const;
  void SetMatrix(int id, const Matrix4x4& value);
  /// Identity when the property was never set as a matrix.
  Matrix4x4 GetMatrix(int id) const;
  /// A texture the shader samples under the property; null leaves it without one.
  void SetTexture(int id, RenderTextureRef texture);
  /// Null when the property holds no texture.
  RenderTextureRef GetTexture(int id) const;
  bool HasProperty(int id) const;
  /// A structured buffer the shader reads under the property; null unbinds it.
  void SetBuffer(int id, std::shared_ptr<GraphicsBuffer> buffer);
  /// Null when the property holds no buffer.
  std::shared_ptr<GraphicsBuffer> GetBuffer(int id) const;

  /// Local keywords switch this material's shader variant; they are only recorded.
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  void SetKeyword(const LocalKeyword& keyword, bool enabled);
  bool IsKeywordEnabled(std::string_view keyword) const;
  bool IsKeywordEnabled(const LocalKeyword& keyword) const { return IsKeywordEnabled(keyword.name); }
  /// The enabled local keywords, in the order they were enabled.
  const std::vector<std::string>& shaderKeywords() const { return keywords_; }
  /// The keywords a draw with this material sees: its local ones and the global ones, sorted.
  std::vector<std::string> ActiveKeywords() const;
  /// The same written over `into`, whose entries keep their storage.
  void ActiveKeywords(std::vector<std::string>& into) const;

 private:
  using Value = std::variant<Color, float, Vector4, Matrix4x4, RenderTextureRef>;
  struct Property {
    int id;
    Value value;
  };
  void Set(int id, Value value);
  template <class T>
  const T* Get(int id) const {
    for (const auto& p : properties_)
      if (p.id == id) return std::get_if<T>(&p.value);
    return nullptr;
  }
  std::vector<Property> properties_;
  std::vector<std::string> keywords_;
  std::vector<std::pair<int, std::shared_ptr<GraphicsBuffer>>> buffers_;
};

}  // namespace engine::render
