#pragma once

#include <limits>

#include "engine/core/MonoBehaviour.h"
#include "engine/render/Material.h"

namespace engine {
class Image;
}

namespace Corvane::Drone::PostFX {

/// The shutter image over the screen while a photo is taken: fades to black, stays dark through
/// the shot, then flashes and dissolves back to the scene before the capture ends.
class PhotoCaptureOverlay : public engine::MonoBehaviour {
 public:
  static constexpr float MaxClockStep = 0.06666667f;
  static constexpr float ClockWrap = 600;

  /// The animation at one moment.
  struct Curves {
    float dark = 0, flash = 0, reveal = 0;
  };
  /// Dark from the time since the shutter; flash and reveal from the outro's progress, both 0
  /// until the end time is known (infinite).
  static Curves Evaluate(float elapsed, float fadeInSeconds, float endAt, float now, float outroSeconds,
                         float flashRisePortion);
  /// Width over height of the image, 1.7777778 without a height.
  static float Aspect(float width, float height);
  /// One frame of the free-running clock: hitches count at most MaxClockStep, wrapping at ClockWrap.
  static float StepClock(float clock, float dt);

  engine::Image* _image = nullptr;
  float _fadeInSeconds = 0.15f;
  float _outroSeconds = 1.2f;
  float _flashRisePortion = 0.3f;
  float _interactiveAtReveal = 0.82f;

  float FadeInSeconds() const { return _fadeInSeconds; }
  float OutroSeconds() const { return _outroSeconds; }
  bool IsDark() const { return _fadeInSeconds <= 0 || _elapsed >= _fadeInSeconds; }
  /// The outro runs during the last OutroSeconds before this real time since start-up.
  void EndAt(float realtimeSinceStartup);
  bool LetsTapsThrough() const;

  /// The material the image is drawn with: a copy of `baseMaterial` named "<base> (overlay)"
  /// carrying the animation, or the base itself while the component is off or without one.
  engine::render::MaterialRef GetModifiedMaterial(const engine::render::MaterialRef& baseMaterial);
  /// The copy drawn now; none before the first request.
  const engine::render::MaterialRef& materialInstance() const { return _instance; }

  float dark() const { return _dark; }
  float flash() const { return _flash; }
  float reveal() const { return _reveal; }
  float clock() const { return _clock; }

 protected:
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Apply();
  void Push();

  float _clock = 0;
  float _elapsed = 0;
  float _dark = 0, _flash = 0, _reveal = 0;
  float _endAt = std::numeric_limits<float>::infinity();
  bool _raycastTarget = true;
  bool _raycastTargetCaptured = false;
  engine::render::MaterialRef _source;
  engine::render::MaterialRef _instance;
};

}  // namespace Corvane::Drone::PostFX
