#pragma once

#include "engine/core/Ref.h"
#include "vehicle/Kinemo_CarWidget.h"

namespace engine {
class Text;
}

/// The car's absolute speed in km/h, whole numbers.
class Kinemo_SpeedText : public Kinemo_CarWidget {
 public:
  engine::Ref<engine::Text> text;

  void LateUpdate() override;
};
