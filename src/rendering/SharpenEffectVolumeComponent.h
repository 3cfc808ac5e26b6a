#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/VolumeComponent.h"

/// The kernel of the sharpen pass; the value is the shader pass drawn.
enum class SharpenType { Standard = 0, Photographic = 1, PhotographicFast = 2 };

/// Settings of the full-screen sharpen after post-processing; on while the amount is above 0.
class SharpenEffectVolumeComponent : public engine::render::VolumeComponent {
 public:
  /// 0..2, "_SharpenAmount".
  engine::render::VolumeParameter<float> sharpenAmount{0.65f};
  /// 0..1, "sharp_clamp".
  engine::render::VolumeParameter<float> maximumSharpness{0.25f};
  /// 0..2, "offset_bias".
  engine::render::VolumeParameter<float> sharpenRadius{1.0f};
  engine::render::VolumeParameter<SharpenType> sharpenType{SharpenType::Standard};

  std::string displayName() const override { return "Sharpen"; }
  std::vector<engine::render::VolumeParameterBase*> parameters() override {
    return {&sharpenAmount, &maximumSharpness, &sharpenRadius, &sharpenType};
  }
  /// The blended values held to their ranges.
  float Amount() const { return std::clamp(sharpenAmount.value, 0.0f, 2.0f); }
  float MaximumSharpness() const { return std::clamp(maximumSharpness.value, 0.0f, 1.0f); }
  float Radius() const { return std::clamp(sharpenRadius.value, 0.0f, 2.0f); }
  bool IsActive() const { return Amount() > 0; }
};
