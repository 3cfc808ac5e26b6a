/*
 * Gets a source for the click clip on the main camera at each click and lets it play through a
 * listener pause. Without a camera or the shared properties the click stays silent.
 */
#include "race/LN_UIButtonSound.h"

#include "engine/render/Camera.h"
#include "race/LN_CreateAudioSource.h"
#include "race/LN_LanerunnerProperties.h"

void LN_UIButtonSound::OnPointerClick(engine::PointerEventData&) {
  engine::render::Camera* camera = engine::render::Camera::main();
  auto props = LN_LanerunnerProperties::Instance();
  if (!camera || !props) return;
  const engine::audio::AudioClip& clip = props->buttonClickAudioClip;
  engine::audio::AudioSource* source = LN_CreateAudioSource::NewAudioSource(
      camera->gameObject(), clip.name, 0, 0, 1, LN_LanerunnerProperties::Clip(clip), false, true, true);
  // Clicks sound in the pause menu too.
  source->ignoreListenerPause = true;
  // Refers to the latest click's source only.
  clickSound = source;
}
