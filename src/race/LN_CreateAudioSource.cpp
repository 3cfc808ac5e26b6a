/*
 * Builds audio sources and filters in code. Each source gets a child object of its own in a holder
 * below the parent, which is made on first need and reused afterwards. The mixer overload passes
 * through the plain one and then sets the output group. The filter helpers add to the object of a
 * source made earlier, so sources from here do not share filters.
 */
#include "race/LN_CreateAudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

using engine::GameObject;
using engine::Transform;

// Returns null without a parent. The object made here belongs to the scene, and the caller gets a
// plain pointer into it.
engine::audio::AudioSource* LN_CreateAudioSource::NewAudioSource(GameObject* parent, const std::string& name,
                                                                 float minDistance, float maxDistance, float volume,
                                                                 engine::audio::AudioClipRef clip, bool loop,
                                                                 bool playNow, bool destroyAfterFinished) {
  if (!parent) return nullptr;
  Transform* holder = parent->transform()->Find("All Audio Sources");
  if (!holder) {
    GameObject* group = GameObject::Create("All Audio Sources");
    // False keeps the local pose, so the new holder sits at the parent's origin.
    group->transform()->SetParent(parent->transform(), false);
    holder = group->transform();
  }
  GameObject* object = GameObject::Create(name);
  object->transform()->SetParent(holder, false);
  // Placed in world space, so the sound starts at the parent even if the holder has been moved;
  // from then on it follows through the hierarchy.
  object->transform()->SetPositionAndRotation(parent->transform()->position(), parent->transform()->rotation());

  auto* source = object->AddComponent<engine::audio::AudioSource>();
  source->minDistance = minDistance;
  source->maxDistance = maxDistance;
  source->volume = volume;
  source->clip = clip;
  source->loop = loop;
  source->dopplerLevel = 0.5f;
  source->ignoreListenerPause = false;
  source->ignoreListenerVolume = false;
  // Fully 3D, so the distance settings and the listener's position shape what is heard.
  source->spatialBlend = 1;
  source->playOnAwake = playNow;
  if (playNow) source->Play();
  // Destroys the whole object, not just the source, one clip length from now, or with no delay
  // when there is no clip. The returned pointer must not be used after that.
  if (destroyAfterFinished) engine::Object::Destroy(object, clip ? clip->length : 0.0f);
  return source;
}

engine::audio::AudioSource* LN_CreateAudioSource::NewAudioSource(engine::audio::AudioMixerGroupRef group, GameObject* parent,
                                                                 const std::string& name, float minDistance,
                                                                 float maxDistance, float volume,
                                                                 engine::audio::AudioClipRef clip, bool loop,
                                                                 bool playNow, bool destroyAfterFinished) {
  auto* source =
      NewAudioSource(parent, name, minDistance, maxDistance, volume, std::move(clip), loop, playNow, destroyAfterFinished);
  // Without a group the source keeps its default output; a null source from a missing parent is
  // passed on.
  if (source && group) source->outputAudioMixerGroup = std::move(group);
  return source;
}

// The level goes into the resonance at the cutoff, not into the volume.
engine::audio::AudioHighPassFilter* LN_CreateAudioSource::NewHighPassFilter(engine::audio::AudioSource* source,
                                                                             float frequency, float level) {
  if (!source) return nullptr;
  auto* filter = source->gameObject()->AddComponent<engine::audio::AudioHighPassFilter>();
  filter->cutoffFrequency = frequency;
  filter->highpassResonanceQ = level;
  return filter;
}

engine::audio::AudioLowPassFilter* LN_CreateAudioSource::NewLowPassFilter(engine::audio::AudioSource* source,
                                                                           float frequency) {
  if (!source) return nullptr;
  auto* filter = source->gameObject()->AddComponent<engine::audio::AudioLowPassFilter>();
  filter->cutoffFrequency = frequency;
  return filter;
}
