#pragma once

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Material.h"
#include "vehicle/Kinemo_CarWidget.h"

namespace engine::render {
class Renderer;
}

/// A shader-driven gauge on the car model: speed or revolutions as a level in "_Level".
class Kinemo_SpeedDial : public Kinemo_CarWidget {
 public:
  enum class Mode { Speed = 0, RPM = 1 };

  int materialIndex = 0;
  Mode mode = Mode::Speed;
  engine::Ref<engine::render::Renderer> meshRenderer;
  /// The value of level 1 unless the curve maps it.
  float maxValue = 200;
  bool useCurveInstead = false;
  engine::AnimationCurve curve;

  const engine::render::MaterialRef& Material() const { return material; }

  void Start() override;
  void LateUpdate() override;

 private:
  engine::render::MaterialRef material;
  int propertyId = 0;
};
