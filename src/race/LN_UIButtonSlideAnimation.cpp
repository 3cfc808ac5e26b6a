/*
 * Parks a UI element off screen and moves it back to the position it had in Awake. With
 * actWhenEnabled set, each enable starts the slide over; otherwise it waits until Animate is
 * called. Animate finds or makes the sound source and sets actNow, and Update then does the moving
 * frame by frame. A slide can wait for another through that one's endedAnimation.
 */
#include "race/LN_UIButtonSlideAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "race/LN_CreateAudioSource.h"
#include "race/LN_LanerunnerProperties.h"
#include "race/LN_UICountAnimation.h"

void LN_UIButtonSlideAnimation::Awake() {
  rectTransform = engine::RectTransform::Ensure(gameObject());
  // Must be read before SetOffset moves the element, as this is where the slide ends.
  originalPosition = rectTransform->anchoredPosition();
  SetOffset();
}

void LN_UIButtonSlideAnimation::SetOffset() {
  if (!rectTransform) return;
  // One axis is replaced and the other kept. The start is an absolute coordinate, so an element
  // resting at x = 300 and coming from the left travels 2300 units.
  engine::Vector2 at = originalPosition;
  switch (slideFrom) {
    case SlideFrom::Left: at.x = -2000; break;
    case SlideFrom::Right: at.x = 2000; break;
    case SlideFrom::Top: at.y = 1000; break;
    case SlideFrom::Buttom: at.y = -1000; break;
  }
  rectTransform->SetAnchoredPosition(at);
}

void LN_UIButtonSlideAnimation::OnEnable() {
  if (!actWhenEnabled) return;
  // Update returns at once while this is set, so a replay has to clear it.
  endedAnimation = false;
  SetOffset();
  Animate();
}

void LN_UIButtonSlideAnimation::Animate() {
  auto props = LN_LanerunnerProperties::Instance();
  if (!slidingAudioSource && props) {
    const engine::audio::AudioClip& clip = props->labelSlideAudioClip;
    // An object named after the clip is looked up first, so slides with the same clip can share
    // its source instead of each adding one to the camera.
    engine::GameObject* shared = clip.name.empty() ? nullptr : engine::GameObject::Find(clip.name);
    if (auto* existing = shared ? shared->GetComponent<engine::audio::AudioSource>() : nullptr)
      slidingAudioSource = existing;
    else if (engine::render::Camera* camera = engine::render::Camera::main())
      slidingAudioSource = LN_CreateAudioSource::NewAudioSource(camera->gameObject(), clip.name, 0, 0, 1,
                                                                LN_LanerunnerProperties::Clip(clip), false, false, true);
  }
  // Lets the sound play while the audio listener is paused.
  if (slidingAudioSource) slidingAudioSource->ignoreListenerPause = true;
  actNow = true;
}

void LN_UIButtonSlideAnimation::Update() {
  if (!actNow || endedAnimation || !rectTransform) return;
  if (playWhenThisEnds && !playWhenThisEnds->endedAnimation) return;
  // Starts the clip again whenever it runs out, so the sound lasts as long as the movement.
  if (slidingAudioSource && !slidingAudioSource->isPlaying() && playSound) slidingAudioSource->Play();
  // Unscaled: the slides run in the pause menu too.
  engine::Vector2 at = engine::Vector2::MoveTowards(rectTransform->anchoredPosition(), originalPosition,
                                                    5000 * engine::Time::unscaledDeltaTime());
  rectTransform->SetAnchoredPosition(at);
  // At 5000 units a second, 2000 units take 0.4 s. Within 0.05 units the slide counts as arrived
  // and is set exactly on its end point.
  if (engine::Vector2::Distance(at, originalPosition) >= 0.05f) return;
  if (slidingAudioSource && slidingAudioSource->isPlaying() && playSound) slidingAudioSource->Stop();
  rectTransform->SetAnchoredPosition(originalPosition);
  // A counting label inside is left to count on its own; the slide stays unfinished.
  if (auto* counter = GetComponentInChildren<LN_UICountAnimation>()) {
    counter->Count();
    return;
  }
  endedAnimation = true;
  // A slide that starts on enable keeps its component on, ready to replay the next time the object
  // is shown.
  if (!actWhenEnabled) SetEnabled(false);
}

void LN_UIButtonSlideAnimation::StopSound() {
  if (slidingAudioSource) slidingAudioSource->Stop();
}

void LN_UIButtonSlideAnimation::OnDisable() { StopSound(); }
void LN_UIButtonSlideAnimation::OnDrestroy() { StopSound(); }
