#pragma once

#include "engine/core/Ref.h"
#include "vehicle/Kinemo_CarWidget.h"

namespace engine {
class Text;
}

/// The turbo boost in psi, one decimal.
class Kinemo_TurboBarText : public Kinemo_CarWidget {
 public:
  engine::Ref<engine::Text> text;

  void LateUpdate() override;
};
