#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/Routine.h"

namespace engine {
class CanvasGroup;
class Slider;
class Text;
}  // namespace engine
class LN_PlayerHandler;

/// Full-screen overlay kept across scene loads. Shown before a race scene loads; after the load
/// it waits for the player car and steady frames, then fades itself out. Cycles tips meanwhile.
class LN_LoadingScreen : public engine::MonoBehaviour {
 public:
  static constexpr int SettledFramesRequired = 10;
  static constexpr float SettledFrameTime = 0.05f;
  static constexpr float MaxWaitForPlayer = 5;
  static constexpr float MaxSettleTime = 2;

  /// The first screen; later copies destroy themselves.
  static LN_LoadingScreen* Instance();

  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> text;
  /// The string table whose entries are the tips.
  std::string table;
  /// Prefix of the warm-up message.
  engine::LocalizedPhrase shadersCompilation;
  engine::Ref<engine::CanvasGroup> group;

  bool Enabled = false;
  float lastTextChange = -1000;
  std::deque<int> lastIndexes;
  std::optional<std::string> warmupText;
  bool holding = false;
  bool playerSpawned = false;

  /// Shown and fully faded in.
  bool IsOpaque() const;
  /// Shows (bar back to 0) or hides (warm-up message cleared); the fade follows.
  void SetState(bool value);
  /// The bar never moves back: it keeps the larger of its value and clamp01(progress01).
  void SetProgress(float progress01);
  /// "<prefix> (completed/total)"; nothing when the prefix text is empty.
  void ShowShaderProgress(int completed, int total);
  /// Drops the warm-up message; a tip follows next frame.
  void ClearProgressText();
  /// Completes in the first frame in which the screen is opaque (or once it is gone).
  engine::AsyncTask<void> WaitUntilOpaque();

  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
  void OnPlayerSpawned(LN_PlayerHandler* player);
  /// Waits for the player car, then for steady frames, then hides. Fire-and-forget.
  static engine::AsyncTask<void> HideWhenSettled(engine::Ref<LN_LoadingScreen> self, std::string sceneName);

  /// 0 hidden .. 1 opaque.
  float opacity() const { return opacity_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Routine ShowTip();
  void ApplyOpacity();
  void EndHold();

  float opacity_ = 0;
};
