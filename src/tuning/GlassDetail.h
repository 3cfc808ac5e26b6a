#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

class GlassTuner;

/// A window tinted by the car's glass tuner of the same glass name.
class GlassDetail : public engine::MonoBehaviour {
 public:
  std::string glassName = "Main";
  engine::Ref<engine::render::Renderer> renderer;
  int materialIndex = 0;
  /// Seen from inside: gets 0.65 of the tint.
  bool isInside = false;

  GlassTuner* tuner();
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<GlassTuner> _tuner;
};
