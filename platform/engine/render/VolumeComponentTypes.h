#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/render/VolumeComponent.h"

namespace engine::render {

/// Volume component types known by name, as the engine finds them at run time: each can make
/// a default instance and copy an instance (every parameter value and override flag).
class VolumeComponentTypes {
 public:
  struct Type {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<VolumeComponent>()> create;
    std::function<std::unique_ptr<VolumeComponent>(const VolumeComponent&)> clone;
    /// The public field names of its parameters, in the order `parameters()` lists them; may be empty.
    std::vector<std::string> fields;
    /// Puts an instance of the type back to its defaults in place.
    std::function<void(VolumeComponent&)> reset;
  };

  /// Registers T under its name; registering the same name again replaces the entry.
  template <class T>
  static void Register(std::string name, std::vector<std::string> fields = {}) {
    Add(Type{std::move(name), std::type_index(typeid(T)), [] { return std::make_unique<T>(); },
             [](const VolumeComponent& c) { return std::make_unique<T>(static_cast<const T&>(c)); },
             std::move(fields), [](VolumeComponent& c) { static_cast<T&>(c) = T(); }});
  }
  /// The component's parameter under a public field name; null when the type lists no such field.
  static VolumeParameterBase* Field(VolumeComponent& component, std::string_view field);
  /// Null when no type is registered under exactly that name.
  static const Type* Find(std::string_view name);
  static const Type* Find(std::type_index type);
  /// The registered type of a component, or null.
  static const Type* Of(const VolumeComponent& component) { return Find(std::type_index(typeid(component))); }

 private:
  static void Add(Type type);
};

}  // namespace engine::render
