#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"

namespace engine {
class CanvasGroup;
}

/// Fades a panel in each time it is shown.
class LN_UIFade : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine FadeIn();
};
