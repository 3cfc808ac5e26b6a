#pragma once

#include <array>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "ui/Easing.h"

namespace engine {
class Canvas;
class RectTransform;
class Text;
struct Locale;
}  // namespace engine
class ZeroTo100Calculator;

/// The plate that shows a 0-100 run: it slides in once the run lasts a moment, counts, pops with
/// the result, holds it and slides out again.
class ZeroTo100Display : public engine::MonoBehaviour {
 public:
  using EasingMode = UITween::Easing::EasingMode;
  enum class State { Hidden = 0, Waiting = 1, Running = 2, Result = 3, Leaving = 4 };

  /// Fixed-width digits with two decimals, then the suffix at 60 % size.
  static constexpr const char* ValuePrefix = "<mspace=0.28em>{0:F2}</mspace> <size=60%>";
  static constexpr const char* WidestValue = "<mspace=0.28em>00.00</mspace> <size=60%>";
  static constexpr float HiddenMargin = 4;

  engine::Ref<ZeroTo100Calculator> calculator;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::RectTransform> plate;
  engine::Ref<engine::Text> labelText;
  engine::Ref<engine::Text> valueText;
  engine::LocalizedPhrase metricLabel;
  engine::LocalizedPhrase imperialLabel;
  engine::LocalizedPhrase secondsSuffix;
  float padding = 20;
  float gap = 30;
  engine::Ref<engine::RectTransform> keepClearOf;
  float clearance = 10;
  engine::Color runningColor = engine::Color::white();
  engine::Color resultColor{1, 0.82f, 0.3f, 1};
  float showDelay = 0.5f;
  float holdTime = 3;
  float slideInDuration = 0.35f;
  EasingMode slideInEasing = EasingMode::QuinticOut;
  float slideOutDuration = 0.3f;
  EasingMode slideOutEasing = EasingMode::CubicIn;
  float popDuration = 0.35f;
  float popScale = 1.15f;

  State state() const { return state_; }

  void SetLabel(const std::string& value);
  void SetSuffix(const std::string& value);
  void FitWidth();
  void OnRunStarted();
  void OnRunCompleted(float seconds);
  void OnRunAborted();
  void Appear();
  void Leave();
  void SlideTo(float y, float duration, EasingMode easing);
  void StepTweens(float step);
  /// Anchored height just outside the top edge.
  float HiddenY() const;
  /// Anchored x that keeps the shown plate clear of keepClearOf.
  float ClearX() const;
  void HideNow();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SlideOut();
  void ShowValue(float value);
  void OnLocaleChanged(const engine::Locale&);
  void SetY(float y);

  engine::Ref<engine::RectTransform> rect;
  float shownY = 0;
  State state_ = State::Hidden;
  engine::LocalizedPhrase label;
  std::string valueFormat = ValuePrefix;
  std::string suffix;
  float result = 0;
  float holdLeft = 0;
  float slideFrom = 0, slideTo = 0, slideDuration = 0, slideLeft = 0;
  EasingMode slideEasing = EasingMode::Linear;
  float popLeft = 0;
};
