/*
 * Animates the shutter image by computing three curves each frame and passing them to a private
 * copy of its material. Update advances the clocks and Apply stores the curves; LateUpdate then
 * calls Push, which writes them into the copy. The fade-in runs on capped frame time, while the
 * outro runs on real time towards the moment given to EndAt. OnEnable resets all of this, so
 * enabling the component starts a new shot, and it takes taps until the reveal is far enough
 * along.
 */
#include "photo/PhotoCaptureOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::Drone::PostFX {

namespace {

// Eases in and out, with no slope at either end; t must already lie in 0..1.
float Smooth(float t) { return t * t * (3 - 2 * t); }

int Id(const char* name) { return engine::render::Material::PropertyToID(name); }

}  // namespace

// With endAt 10, an outro of 1.2 s and a rise of 0.3, at 9.16 p is 0.3, so flash peaks at 1 and
// reveal is 0. At 9.58 p is 0.65 and q 0.5, giving reveal 0.5 and flash 0.75.
PhotoCaptureOverlay::Curves PhotoCaptureOverlay::Evaluate(float elapsed, float fadeInSeconds, float endAt, float now,
                                                          float outroSeconds, float flashRisePortion) {
  Curves c;
  const float a = fadeInSeconds <= 0 ? 1.0f : std::clamp(elapsed / fadeInSeconds, 0.0f, 1.0f);
  c.dark = Smooth(a);
  if (std::isinf(endAt)) return c;
  // The limits on outro and rise keep all three divisions below away from zero.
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
  // One subtraction is enough because a step is far smaller than the wrap: 599.99 plus a full step
  // becomes about 0.057.
  if (clock >= ClockWrap) clock -= ClockWrap;
  return clock;
}

void PhotoCaptureOverlay::EndAt(float realtimeSinceStartup) { _endAt = realtimeSinceStartup; }

bool PhotoCaptureOverlay::LetsTapsThrough() const {
  // The infinity test keeps taps blocked before an end is set, even with a threshold of 0.
  return !std::isinf(_endAt) && _reveal >= _interactiveAtReveal;
}

void PhotoCaptureOverlay::OnEnable() {
  if (_image == nullptr) _image = gameObject()->GetComponent<engine::Image>();
  _clock = 0;
  _elapsed = 0;
  _reveal = 0;
  _endAt = std::numeric_limits<float>::infinity();
  if (_image != nullptr) {
    // Read only once, since Apply later switches the flag off and a second shot would otherwise
    // remember false as the original.
    if (!_raycastTargetCaptured) {
      _raycastTarget = _image->raycastTarget();
      _raycastTargetCaptured = true;
    }
    // Swallow taps again for this shot.
    _image->SetRaycastTarget(_raycastTarget);
  }
  Apply();
  // The image takes its material anew, so the copy carrying the animation is drawn.
  if (_image) GetModifiedMaterial(_image->material);
}

void PhotoCaptureOverlay::Update() {
  // A 0.5 s hitch advances the fade by only 0.067 s, so it cannot jump straight to black.
  const float dt = std::min(engine::Time::unscaledDeltaTime(), MaxClockStep);
  _clock = StepClock(_clock, dt);
  _elapsed += dt;
  Apply();
}

// Canvases are drawn after the frame's late updates: the shader sees this frame's values.
void PhotoCaptureOverlay::LateUpdate() { Push(); }

void PhotoCaptureOverlay::OnDestroy() {
  if (_image != nullptr && _raycastTargetCaptured) _image->SetRaycastTarget(_raycastTarget);
  _instance.reset();
  _source.reset();
}

engine::render::MaterialRef PhotoCaptureOverlay::GetModifiedMaterial(const engine::render::MaterialRef& baseMaterial) {
  // Without a material of its own the image draws with the canvas default, which takes no values.
  if (!isActiveAndEnabled() || !baseMaterial) return baseMaterial;
  // A new copy is made only when the base material changes; otherwise the same instance is handed
  // out again.
  if (!_instance || _source != baseMaterial) {
    _source = baseMaterial;
    _instance = std::make_shared<engine::render::Material>(*baseMaterial);
  }
  Push();
  return _instance;
}

void PhotoCaptureOverlay::Push() {
  // The whole base is copied over the instance on every push, so later edits to the base show up.
  // That also wipes the name, flags and curve values, which must all be set again afterwards.
  if (!_instance || !_source) return;
  *_instance = *_source;
  _instance->name = _source->name + " (overlay)";
  _instance->hideFlags = engine::render::HiddenAndNeverSaved;
  static const int clock = Id("_Clock"), dark = Id("_Dark"), flash = Id("_Flash"), reveal = Id("_Reveal"),
                   aspect = Id("_Aspect");
  _instance->SetFloat(clock, _clock);
  _instance->SetFloat(dark, _dark);
  _instance->SetFloat(flash, _flash);
  _instance->SetFloat(reveal, _reveal);
  const engine::RectTransform* rect = _image ? _image->rectTransform() : nullptr;
  const engine::Vector2 size = rect ? rect->rect().size() : engine::Vector2(0, 0);
  _instance->SetFloat(aspect, rect ? Aspect(size.x, size.y) : 1.7777778f);
}

void PhotoCaptureOverlay::Apply() {
  const Curves c = Evaluate(_elapsed, _fadeInSeconds, _endAt, engine::Time::realtimeSinceStartup(), _outroSeconds,
                            _flashRisePortion);
  _dark = c.dark;
  _flash = c.flash;
  _reveal = c.reveal;
  // Only ever switches taps through; OnEnable is what blocks them again.
  if (_image != nullptr && LetsTapsThrough()) _image->SetRaycastTarget(false);
}

}  // namespace Corvane::Drone::PostFX
