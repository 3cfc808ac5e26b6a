/*
 * Shows a timed run on a sliding plate, using a state machine driven from two sides. Calculator
 * events start, complete or abort the display, while Update moves it on with time: Waiting until
 * showDelay, Running while it counts, Result while it holds, and Leaving until the slide ends. The
 * slide and the pop are separate countdowns, slideLeft and popLeft, run down by StepTweens. Awake
 * must come first, as it supplies the rect and resting height that the slides use.
 */
#include "vehicle/ZeroTo100Display.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "account/DistanceProgress.h"
#include "ui/TweenTime.h"
#include "vehicle/ZeroTo100Calculator.h"

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using UITween::Easing;

void ZeroTo100Display::Awake() {
  rect = RectTransform::Ensure(gameObject());
  // The laid-out height is the resting place, so it must be read before HideNow moves the plate
  // away.
  shownY = rect->anchoredPosition().y;
}

void ZeroTo100Display::OnEnable() {
  if (calculator) {
    calculator->RunStarted.Add(this, &ZeroTo100Display::OnRunStarted);
    calculator->RunCompleted.Add(this, &ZeroTo100Display::OnRunCompleted);
    calculator->RunAborted.Add(this, &ZeroTo100Display::OnRunAborted);
  }
  label = DistanceProgress::IsImperial() ? imperialLabel : metricLabel;
  engine::LocalizationSettings::SelectedLocaleChanged().Add(this, &ZeroTo100Display::OnLocaleChanged);
  SetLabel(label.GetLocalizedString());
  SetSuffix(secondsSuffix.GetLocalizedString());
  HideNow();
  // A run already going has raised RunStarted before this subscription, so it is picked up here.
  // This must follow HideNow, which resets the state to Hidden.
  if (calculator && calculator->IsRunning()) state_ = State::Waiting;
}

void ZeroTo100Display::OnDisable() {
  if (calculator) {
    calculator->RunStarted.Remove(this, &ZeroTo100Display::OnRunStarted);
    calculator->RunCompleted.Remove(this, &ZeroTo100Display::OnRunCompleted);
    calculator->RunAborted.Remove(this, &ZeroTo100Display::OnRunAborted);
  }
  engine::LocalizationSettings::SelectedLocaleChanged().Remove(this, &ZeroTo100Display::OnLocaleChanged);
  HideNow();
}

void ZeroTo100Display::OnLocaleChanged(const engine::Locale&) {
  SetLabel(label.GetLocalizedString());
  SetSuffix(secondsSuffix.GetLocalizedString());
}

void ZeroTo100Display::SetY(float y) { rect->SetAnchoredPosition({rect->anchoredPosition().x, y}); }

void ZeroTo100Display::HideNow() {
  state_ = State::Hidden;
  slideLeft = popLeft = 0;
  if (plate) plate->transform()->SetLocalScale(Vector3::one());
  if (rect) SetY(HiddenY());
  if (canvas) canvas->SetEnabled(false);
}

float ZeroTo100Display::HiddenY() const {
  // A height of 60 with pivot 0.5 gives 30 + 4 = 34, which puts the plate's lower edge
  // HiddenMargin above its anchor.
  return rect ? rect->rect().height * rect->pivot().y + HiddenMargin : HiddenMargin;
}

void ZeroTo100Display::SetLabel(const std::string& value) {
  if (labelText) labelText->SetText(value);
  FitWidth();
}

void ZeroTo100Display::SetSuffix(const std::string& value) {
  suffix = value;
  valueFormat = std::string(ValuePrefix) + value;
  FitWidth();
  // A finished value is not written again by Update, so it needs the new suffix now; a running
  // count gets it on the next Update.
  if (state_ == State::Result || state_ == State::Leaving) ShowValue(result);
}

void ZeroTo100Display::FitWidth() {
  if (!rect) return;
  float width = padding + (labelText ? labelText->preferredWidth() : 0) + gap;
  // Measures the widest expected value rather than the current one, so the plate keeps its width
  // while the digits change.
  if (valueText)
    width += engine::Text::MeasureWidth(std::string(WidestValue) + suffix, valueText->fontSize(), valueText->richText());
  width += padding;
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
}

void ZeroTo100Display::ShowValue(float value) {
  if (valueText) valueText->SetText(engine::Format(valueFormat, value));
}

void ZeroTo100Display::SlideOut() { SlideTo(HiddenY(), slideOutDuration, slideOutEasing); }

void ZeroTo100Display::OnRunStarted() {
  // A plate still showing the previous run slides away during the wait, since Update keeps
  // stepping tweens in Waiting.
  if (canvas && canvas->enabled()) SlideOut();
  state_ = State::Waiting;
}

void ZeroTo100Display::OnRunCompleted(float seconds) {
  result = seconds;
  if (valueText) valueText->SetColor(resultColor);
  ShowValue(result);
  // A run can finish before the plate was shown, or while it is leaving; it must then slide in to
  // show the result.
  if (state_ != State::Running) Appear();
  popLeft = popDuration;
  // The pop starts at full popScale, and StepTweens shrinks it back to 1.
  if (plate) plate->transform()->SetLocalScale({popScale, popScale, 1});
  state_ = State::Result;
  holdLeft = holdTime;
}

void ZeroTo100Display::OnRunAborted() {
  // A result on display keeps its full hold time.
  if (state_ == State::Result) return;
  // With the canvas off there is nothing to slide out, so the state is reset at once.
  if (!canvas || !canvas->enabled()) {
    HideNow();
    return;
  }
  SlideOut();
  state_ = State::Leaving;
}

void ZeroTo100Display::Leave() {
  SlideOut();
  state_ = State::Leaving;
}

void ZeroTo100Display::Appear() {
  if (canvas) canvas->SetEnabled(true);
  // The sideways offset is worked out anew on each appearance, so it follows where keepClearOf is
  // now.
  rect->SetAnchoredPosition({ClearX(), rect->anchoredPosition().y});
  SlideTo(shownY, slideInDuration, slideInEasing);
}

void ZeroTo100Display::SlideTo(float y, float duration, EasingMode easing) {
  // Starting from the current height lets a new slide take over from an unfinished one without a
  // jump.
  slideFrom = rect->anchoredPosition().y;
  slideTo = y;
  slideDuration = duration;
  slideEasing = easing;
  // A duration of zero or less moves the plate at once and keeps StepTweens from dividing by it.
  if (duration <= 0) {
    slideLeft = 0;
    SetY(y);
  } else {
    slideLeft = duration;
  }
}

void ZeroTo100Display::StepTweens(float step) {
  if (slideLeft > 0) {
    slideLeft -= step;
    // With 0.07 of 0.35 seconds left, progress is 0.8 before easing. Holding the remainder at 0
    // makes an overshooting last step count as exactly 1.
    float k = Easing::EaseValue(1 - std::max(slideLeft, 0.0f) / slideDuration, slideEasing);
    SetY(slideFrom + (slideTo - slideFrom) * k);
  }
  if (popLeft > 0) {
    popLeft -= step;
    float k = Easing::EaseValue(1 - std::max(popLeft, 0.0f) / popDuration, EasingMode::QuinticOut);
    float scale = popScale + (1 - popScale) * k;
    if (plate) plate->transform()->SetLocalScale({scale, scale, 1});
  }
}

void ZeroTo100Display::Update() {
  float step = UITween::TweenTime::UnscaledStep();
  float elapsed = calculator ? calculator->Elapsed() : 0.0f;
  switch (state_) {
    case State::Hidden:
      return;
    case State::Waiting:
      if (elapsed >= showDelay) {
        if (valueText) valueText->SetColor(runningColor);
        ShowValue(elapsed);
        Appear();
        state_ = State::Running;
      }
      break;
    case State::Running:
      ShowValue(elapsed);
      break;
    case State::Result:
      if ((holdLeft -= step) <= 0) {
        SlideOut();
        state_ = State::Leaving;
      }
      break;
    case State::Leaving:
      // This reads the slide as the previous Update left it, so the canvas goes off one Update
      // after the slide ends.
      if (slideLeft <= 0) {
        HideNow();
        return;
      }
      break;
  }
  StepTweens(step);
}

float ZeroTo100Display::ClearX() const {
  if (!keepClearOf || !keepClearOf->gameObject()->activeInHierarchy()) return 0;
  RectTransform* parent = rect->parentRect();
  if (!parent) return 0;
  engine::Rect p = parent->rect();
  engine::Rect own = rect->rect();
  // Uses the resting height, not the current one, because the plate is still outside when Appear
  // asks. With a parent from -540 to 540, anchor and pivot at 1, shownY -20 and height 60, the
  // plate spans 460 to 520.
  float top = p.yMin() + p.height * rect->anchorMin().y + shownY + own.height * (1 - rect->pivot().y);
  float bottom = top - own.height;
  std::array<Vector3, 4> corners;
  keepClearOf->GetWorldCorners(corners);
  Vector2 otherMin = parent->WorldToLocal({corners[0].x, corners[0].y});
  Vector2 otherMax = parent->WorldToLocal({corners[2].x, corners[2].y});
  // Without vertical overlap the two cannot collide, so no shift is needed.
  if (otherMin.y >= top || otherMax.y <= bottom) return 0;
  // The bracket is the plate's left edge at anchored x 0. If that is -350 and the other's right
  // edge is -300, a clearance of 10 gives a shift of 60; a negative result means it is already
  // clear.
  float x = otherMax.x + clearance - (p.xMin() + p.width * rect->anchorMin().x - own.width * rect->pivot().x);
  return std::max(x, 0.0f);
}
