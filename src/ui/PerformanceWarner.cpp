#include "ui/PerformanceWarner.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"

namespace {
// A long slow stretch needs at most this many good seconds to fade.
constexpr float kMaxSlowSeconds = 10;
}  // namespace

void PerformanceWarner::Update() {
  if (engine::render::QualitySettings::GetQualityLevel() == 0) {
    // Nothing lower to suggest.
    if (_text) _text->SetText("");
    return;
  }
  if (_time >= 1.0f) {
    _lowPerformanceTime += _count > _fpsThreshold ? -1.0f : 1.0f;
    _lowPerformanceTime = std::clamp(_lowPerformanceTime, 0.0f, kMaxSlowSeconds);
    std::string warning;
    if (_lowPerformanceTime >= static_cast<float>(_timeThreshold))
      warning = engine::Format("<size=150%>FPS: {0}\n<size=100%>", _count) + _lowPerformanceText.GetLocalizedString();
    if (_text) _text->SetText(std::move(warning));
    _count = 0;
    _time = 0;
  }
  _time += engine::Time::unscaledDeltaTime();
  _count += 1;
}
