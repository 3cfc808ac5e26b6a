#pragma once

#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace WindshieldEffects {

/// A windshield mesh drawn by the windshield mesh render feature instead of as a scene object.
class WindshieldMeshRenderer : public engine::MonoBehaviour {
 public:
  std::shared_ptr<engine::render::Mesh> mesh;
  engine::render::MaterialRef material;
  bool added = false;

  /// The enabled renderers, in the order they were enabled. A reset empties it.
  static const std::vector<WindshieldMeshRenderer*>& ActiveRenderers();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Unregister();
};

}  // namespace WindshieldEffects
