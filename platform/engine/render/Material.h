#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine::render {

/// A material: a name and its colour and float properties by property id. Nothing is drawn.
class Material {
 public:
  std::string name;

  Material() = default;
  explicit Material(std::string materialName) : name(std::move(materialName)) {}

  /// The id of a property name; the same name always gives the same id.
  static int PropertyToID(std::string_view propertyName);

  void SetColor(int id, const Color& value);
  /// Black when the property was never set.
  Color GetColor(int id) const;
  void SetFloat(int id, float value);
  /// 0 when the property was never set.
  float GetFloat(int id) const;
  bool HasProperty(int id) const;
  /// Shader keywords switch shader variants; they are only recorded.
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

 private:
  struct Property {
    int id;
    Color color;
    float value;
  };
  Property* Find(int id);
  const Property* Find(int id) const;
  std::vector<Property> properties_;
  std::vector<std::string> keywords_;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace engine::render
