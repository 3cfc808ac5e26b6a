#pragma once

#include "engine/core/MonoBehaviour.h"

namespace UITween {

/// Selects its own object whenever it is enabled.
class FocusOnEnable : public engine::MonoBehaviour {
 public:
  void OnEnable() override;
};

}  // namespace UITween
