#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

/// The warm-up screen's bar (0..100) and caption; the bar glides towards the reported progress.
class ShadersCompilerUI : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Slider> progressBar;
  engine::Ref<engine::Text> progressText;
  float smoothTime = 0.25f;
  float targetProgress = 0;
  float currentVelocity = 0;

  /// progress 0..1.
  void UpdateUI(float progress, const std::string& text);

  void LateUpdate() override;
};
