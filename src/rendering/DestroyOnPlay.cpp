/*
 * Destroys its own game object as soon as it awakes.
 */
#include "rendering/DestroyOnPlay.h"

#include "engine/core/GameObject.h"

void DestroyOnPlay::Awake() { engine::Object::Destroy(gameObject()); }
