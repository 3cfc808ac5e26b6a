#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/CancellationTokenSource.h"

namespace engine {
class Canvas;
}
class ShadersCompilerUI;

/// The pipeline-state warm-up screen: warms the recorded states of scenes for a quality level,
/// shown only while a scene actually needs work.
class ShadersCompiler : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Canvas> canvas;
  /// The canvas's pointer blocker, switched with it so the screen swallows touches.
  engine::Ref<engine::Behaviour> caster;
  engine::Ref<ShadersCompilerUI> ui;
  engine::LocalizedPhrase shadersCompilation;
  bool IsCompiling = false;

  /// The first active one in the loaded scenes.
  static ShadersCompiler* GetInstance();

  /// The active scene at the stored quality tier.
  void StartCompiling();
  /// Ignored while a run is in progress.
  void StartCompiling(const std::vector<std::string>& sceneNames, int qualityIndex);
  /// Hides the screen; a running warm-up finishes unseen and cannot touch a later run.
  void StopCompiling();
  void SetState(bool state);
  void UpdateUI(float progress, const std::string& text);

  void Awake() override;
  void OnDestroy() override;

 private:
  static engine::AsyncTask<void> WarmupScenes(engine::Ref<ShadersCompiler> self, std::vector<std::string> sceneNames,
                                              int qualityIndex, int run, engine::CancellationToken ct);
  static engine::AsyncTask<bool> WarmScenes(engine::Ref<ShadersCompiler> self, std::vector<std::string> sceneNames,
                                            int qualityIndex, engine::CancellationToken ct);
  void Finish(int run);

  int run_ = 0;
  engine::CancellationTokenSource cancel_;
};
