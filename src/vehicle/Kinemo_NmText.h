#pragma once

#include "engine/core/Ref.h"
#include "vehicle/Kinemo_CarWidget.h"

namespace engine {
class Text;
}

/// The engine's produced torque in N·m, whole numbers.
class Kinemo_NmText : public Kinemo_CarWidget {
 public:
  engine::Ref<engine::Text> text;

  void LateUpdate() override;
};
