#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "haptics/Haptics.h"

namespace Corvane {

/// On-device tuning panel: raw vibrations, a few built-in effects, a test loop, touch usage and
/// the Android tuning of the settings asset, edited live. Drawn with the immediate-mode interface,
/// and only in the editor or with `alwaysShow`: this build is not a development build.
class HapticsLab : public engine::MonoBehaviour {
 public:
  static constexpr std::array<std::int32_t, 4> DurationPresets{10, 20, 50, 100};
  static constexpr std::array<std::int32_t, 4> AmplitudePresets{20, 80, 128, 255};
  static constexpr std::array<float, 4> LoopRates{8, 12, 18, 28};
  static constexpr float Pad = 8;
  static constexpr float Row = 34;
  static constexpr float Gap = 4;

  bool alwaysShow = false;
  bool open = true;
  std::int32_t durationMs = 50;
  std::int32_t amplitude = 128;
  bool touchUsage = true;
  /// The last action, shown on the panel's last line.
  std::string last;
  bool loopOn = false;
  float loopHz = 12;
  float loopLevel = 0.5f;
  float loopSharpness = 0.4f;

  bool Visible() const;
  float scale() const { return scale_; }

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnGUI();

  // The panel's actions, as its buttons fire them.
  void Raw(bool oneShot);
  void PlayEffect(Haptics::Effect effect, float strength);
  void ToggleTouchUsage();
  void StartLoop(float rate);
  void StopTestLoop();

 private:
  void ReadPointer();
  /// Draws a button; true when this frame's new press lands inside it and no other button took it.
  bool Button(const engine::Rect& rect, const std::string& text);
  void DrawRaw(float iw);
  void DrawEffects(float iw);
  void DrawLoop(float iw);
  void DrawKnobs(float iw, float y);
  void KnobChanged();

  engine::Vector2 pointer_;
  bool wasPressed_ = false;
  bool pressedThisFrame_ = false;
  bool consumed_ = false;
  float scale_ = 1;
  int drawer_ = 0;
};

}  // namespace Corvane
