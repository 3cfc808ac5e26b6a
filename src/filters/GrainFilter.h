#pragma once

#include <string>
#include <vector>

#include "filters/DroneFilterComponent.h"

/// Film grain, rolled anew over time.
class GrainFilter : public DroneFilterComponent {
 public:
  /// Grain cell size, pixels at 1080p.
  engine::render::ClampedFloatParameter size{2.5f, 1.0f, 8.0f};
  /// 0 uniform grain; 1 leaves the blacks and blown highlights clean.
  engine::render::ClampedFloatParameter response{0.8f, 0.0f, 1.0f};
  /// Independent grain per colour channel.
  engine::render::BoolParameter colored{false};
  /// Re-roll the grain over time; off freezes it to the screen.
  engine::render::BoolParameter animated{true};
  /// Re-rolls per second; 0 re-rolls every rendered frame.
  engine::render::ClampedFloatParameter rate{24.0f, 0.0f, 60.0f};

  std::string displayName() const override { return "Grain"; }
  std::vector<engine::render::VolumeParameterBase*> parameters() override {
    return {&blend, &size, &response, &colored, &animated, &rate};
  }
  std::vector<std::string> parameterNames() const override {
    return {"blend", "size", "response", "colored", "animated", "rate"};
  }
};
