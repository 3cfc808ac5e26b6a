#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

class DiskPaintTuner;

/// A wheel part painted in one of the wheel paint's two colour slots, chosen by its paint name.
class DiskPaintDetail : public engine::MonoBehaviour {
 public:
  std::string paintName = "M";
  engine::Ref<engine::render::Renderer> renderer;
  int materialIndex = 0;

  DiskPaintTuner* Tuner();
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<DiskPaintTuner> _tuner;
};
