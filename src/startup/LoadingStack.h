#pragma once

#include <string>
#include <vector>

#include "engine/tasks/AsyncTask.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class Loader;

/// Runs the start scene's loaders one after another, shows a smoothed progress bar and the
/// running loader's status line, and loads the next scene when no required loader failed.
class LoadingStack : public engine::MonoBehaviour {
 public:
  /// Loaded when the chain succeeds.
  std::string nextScene;
  /// Range 0..100.
  engine::Ref<engine::Slider> progressBar;
  engine::Ref<engine::Text> progressText;
  /// Seconds the bar takes to catch up (0.6 of it when moving back).
  float smoothTime = 0.25f;

  const std::string& NextScene() const { return nextScene; }
  /// Sets the bar's target to progress x 100 and the status line to text.
  void UpdateUI(float progress, const std::string& text);

  float targetProgress() const { return targetProgress_; }
  float currentVelocity() const { return currentVelocity_; }
  /// The bar's value (the slider's when there is one).
  float barValue() const;
  /// Every loader of this object, enabled or not, in component order, as collected at creation.
  const std::vector<engine::Ref<Loader>>& loaders() const { return loaders_; }
  /// True once a required loader failed; the chain never runs again.
  bool failed() const { return failed_; }

  /// One frame of the bar: the smoothing time is 0.6 x smoothTime while moving back.
  static float StepBar(float current, float target, float& velocity, float smoothTime, float deltaTime);

  void Awake() override;
  void LateUpdate() override;

 private:
  static engine::AsyncTask<void> LoadGame(engine::Ref<LoadingStack> self);

  std::vector<engine::Ref<Loader>> loaders_;
  float targetProgress_ = 0;
  float currentVelocity_ = 0;
  float barValue_ = 0;
  bool failed_ = false;
};
