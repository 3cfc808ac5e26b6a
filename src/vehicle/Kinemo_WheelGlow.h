#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/render/Material.h"
#include "vehicle/BrakeGlowPreset.h"

namespace engine::render {
class Renderer;
}

/// Lights a brake disc's material from red to yellow as the disc heats up.
class Kinemo_WheelGlow : public engine::MonoBehaviour {
 public:
  /// A disc material: the renderer and the position of the material in its list.
  struct BrakeMaterial {
    engine::Ref<engine::render::Renderer> renderer;
    int index = 0;
  };

  static int EmissionColor();

  std::vector<BrakeMaterial> materials;
  BrakeGlowPreset preset = BrakeGlowPreset::Performance;
  /// Degrees Celsius where the glow starts and where it is full.
  float minVisibleTemperature = 380;
  float maxTemperature = 720;
  engine::Gradient emissionColor;
  engine::AnimationCurve emissionIntensity;

  void ApplyPreset(BrakeGlowPreset newPreset);
  /// Sets the disc's emission for a temperature in degrees Celsius.
  void SetTemperature(float temperature);
  const engine::render::MaterialRef& materialInstance() const { return materialInstance_; }

  void Awake() override;

 private:
  /// The one working copy shared by every entry.
  engine::render::MaterialRef materialInstance_;
};
