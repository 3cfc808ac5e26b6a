/*
 * Keeps a slide's settings beside its running state, which Animate arms and Update completes.
 */
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

/// Slides a UI element in from off screen with a sound, optionally after another slide ended.
class LN_UIButtonSlideAnimation : public engine::MonoBehaviour {
 public:
  enum class SlideFrom { Left = 0, Right = 1, Top = 2, Buttom = 3 };

  SlideFrom slideFrom = SlideFrom::Left;
  // When false, enabling does nothing and the slide needs a call to Animate.
  bool actWhenEnabled = false;
  bool playSound = true;
  engine::Ref<engine::RectTransform> rectTransform;
  // The resting place, taken from the layout in Awake.
  engine::Vector2 originalPosition;
  bool actNow = false;
  // Also read by a slide that names this one in playWhenThisEnds.
  bool endedAnimation = false;
  // The slide to wait for; when empty, this one moves as soon as it is armed.
  engine::Ref<LN_UIButtonSlideAnimation> playWhenThisEnds;
  engine::Ref<engine::audio::AudioSource> slidingAudioSource;

  void SetOffset();
  void Animate();
  void OnDrestroy();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void StopSound();
};
