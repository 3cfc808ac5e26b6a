#include "race/LN_CreateAudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

using engine::GameObject;
using engine::Transform;

engine::audio::AudioSource* LN_CreateAudioSource::NewAudioSource(GameObject* parent, const std::string& name,
                                                                 float minDistance, float maxDistance, float volume,
                                                                 engine::audio::AudioClipRef clip, bool loop,
                                                                 bool playNow, bool destroyAfterFinished) {
  if (!parent) return nullptr;
  Transform* holder = parent->transform()->Find("All Audio Sources");
  if (!holder) {
    GameObject* group = GameObject::Create("All Audio Sources");
    group->transform()->SetParent(parent->transform(), false);
    holder = group->transform();
  }
  GameObject* object = GameObject::Create(name);
  object->transform()->SetParent(holder, false);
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
  source->spatialBlend = 1;
  source->playOnAwake = playNow;
  if (playNow) source->Play();
  if (destroyAfterFinished) engine::Object::Destroy(object, clip ? clip->length : 0.0f);
  return source;
}
