#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

class PaintTuner;

/// A body part painted by the car's paint tuner of the same paint name.
class PaintDetail : public engine::MonoBehaviour {
 public:
  std::string paintName = "M";
  engine::Ref<engine::render::Renderer> renderer;
  int materialIndex = 0;

  PaintTuner* Tuner();
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<PaintTuner> _tuner;
};
