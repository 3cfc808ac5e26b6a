#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

/// Paints a traffic car with one of its model's paint variants; the index travels to the
/// other players of a room, whose copies apply the same one.
class TrafficModelLoad : public engine::MonoBehaviour {
 public:
  struct PaintMaterial {
    engine::Ref<engine::render::Renderer> renderer;
    int index = 0;
  };
  struct PaintVariant {
    engine::Color color;
    int paintType = 0;
  };

  std::vector<PaintMaterial> paints;
  std::vector<PaintVariant> variants;
  std::uint8_t selectedIndex = 0;
  /// The car's own paint material, copied on the first paint.
  engine::render::MaterialRef material;

  /// A random variant applied; 0 with no variants.
  std::uint8_t SetRandomColor();
  void SetMesh(std::uint8_t index);
  /// Applies variant min(index, last); nothing with no variants or a bad paint type.
  void SetColor(std::uint8_t index);
  /// Sets aside the storage of the paint copy while the car is made, so its first paint,
  /// which may come in any later frame, allocates nothing. The copy is still taken then.
  void PrepareMaterial();

  /// The second colour of a finish: hue turned by 0.2 for a shifting paint, else the colour.
  static engine::Color SecondColor(const engine::Color& color, bool shift);

 private:
  void MakeMaterial();
  engine::render::Material* FirstPainted() const;
  engine::render::MaterialRef spare_;
};
