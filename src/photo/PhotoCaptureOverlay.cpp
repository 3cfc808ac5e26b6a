#include "photo/PhotoCaptureOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace Corvane::Drone::PostFX {

namespace {

float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

PhotoCaptureOverlay::Curves PhotoCaptureOverlay::Evaluate(float elapsed, float fadeInSeconds, float endAt, float now,
                                                          float outroSeconds, float flashRisePortion) {
  Curves c;
  const float a = fadeInSeconds <= 0 ? 1.0f : std::clamp(elapsed / fadeInSeconds, 0.0f, 1.0f);
  c.dark = Smooth(a);
  if (std::isinf(endAt)) return c;
  const float outro = std::max(outroSeconds, 0.05f);
  const float rise = std::clamp(flashRisePortion, 0.05f, 0.9f);
  const float p = std::clamp(1 - (endAt - now) / outro, 0.0f, 1.0f);
  const float r = std::clamp(p / rise, 0.0f, 1.0f);
  const float q = std::clamp((p - rise) / (1 - rise), 0.0f, 1.0f);
  c.reveal = Smooth(q);
  c.flash = r * r * (1 - c.reveal * c.reveal);
  return c;
}

float PhotoCaptureOverlay::Aspect(float width, float height) {
  return height == 0 ? 1.7777778f : width / height;
}

float PhotoCaptureOverlay::StepClock(float clock, float dt) {
  clock += std::min(dt, MaxClockStep);
  if (clock >= ClockWrap) clock -= ClockWrap;
  return clock;
}

void PhotoCaptureOverlay::EndAt(float realtimeSinceStartup) { _endAt = realtimeSinceStartup; }

bool PhotoCaptureOverlay::LetsTapsThrough() const {
  return !std::isinf(_endAt) && _reveal >= _interactiveAtReveal;
}

void PhotoCaptureOverlay::OnEnable() {
  if (_image == nullptr) _image = gameObject()->GetComponent<engine::Image>();
  _clock = 0;
  _elapsed = 0;
  _reveal = 0;
  _endAt = std::numeric_limits<float>::infinity();
  if (_image != nullptr) {
    if (!_raycastTargetCaptured) {
      _raycastTarget = _image->raycastTarget();
      _raycastTargetCaptured = true;
    }
    // Swallow taps again for this shot.
    _image->SetRaycastTarget(_raycastTarget);
  }
  Apply();
}

void PhotoCaptureOverlay::Update() {
  const float dt = std::min(engine::Time::unscaledDeltaTime(), MaxClockStep);
  _clock = StepClock(_clock, dt);
  _elapsed += dt;
  Apply();
}

void PhotoCaptureOverlay::OnDestroy() {
  if (_image != nullptr && _raycastTargetCaptured) _image->SetRaycastTarget(_raycastTarget);
}

void PhotoCaptureOverlay::Apply() {
  const Curves c = Evaluate(_elapsed, _fadeInSeconds, _endAt, engine::Time::realtimeSinceStartup(), _outroSeconds,
                            _flashRisePortion);
  _dark = c.dark;
  _flash = c.flash;
  _reveal = c.reveal;
  if (_image != nullptr && LetsTapsThrough()) _image->SetRaycastTarget(false);
}

}  // namespace Corvane::Drone::PostFX
