/*
 * Writes the drone camera's post-processing settings into a private copy of the volume's profile.
 * Awake must make the copy and find its components first; the setters skip a component that was
 * not found. A manual distance above 0.05 holds the focus, otherwise LateUpdate probes the scene
 * and StepFocus eases toward what it finds. Both ways end in ApplyFocus.
 */
#include "drone/DronePost.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/VolumeComponentTypes.h"
#include "filters/RuntimeVolumeProfile.h"

using namespace engine::render;

void DronePost::Awake() {
  if (!_volume) _volume = gameObject()->GetComponent<engine::render::Volume>();
  if (!_volume) {
    engine::Debug::LogError(
        "[DronePost] No volume is assigned or present on this object, so the drone's post-processing rows will do "
        "nothing.");
    return;
  }
  // The rows write a private copy, never the shared profile.
  _runtime = RuntimeVolumeProfile::Instance(*_volume);
  // These raw pointers lead into _runtime and hold only as long as it does; OnDestroy clears them
  // with it.
  _dof = _runtime->TryGet<DepthOfField>();
  _lensFlare = _runtime->TryGet<ScreenSpaceLensFlare>();
  const VolumeComponentTypes::Type* drops = VolumeComponentTypes::Find("RainDropsEffectVolumeComponent");
  for (const auto& c : _runtime->components)
    if (const auto* component = c.get(); drops && component && std::type_index(typeid(*component)) == drops->type)
      _drops = c.get();
}

void DronePost::Start() {
  SetDofMode(1);
  // Zero is below the manual threshold, so the view starts with automatic focus.
  SetDofDistance(0);
  SetDofAperture(2.8f);
  SetFlares(0);
  SetDrops(true);
}

void DronePost::SetDofMode(float mode) {
  if (!_dof) return;
  const float rounded = std::nearbyint(std::clamp(mode, 0.0f, 2.0f));
  // NaN passes through the clamp and is the one value unequal to itself; it becomes 0 here, since
  // casting it to int is undefined.
  _dof->mode.value = static_cast<DepthOfFieldMode>(static_cast<int>(rounded == rounded ? rounded : 0));
}

void DronePost::SetDofDistance(float metres) {
  _manualDistance = metres;
  ApplyFocus(metres);
}

void DronePost::SetDofAperture(float aperture) {
  if (_dof) _dof->aperture.Set(aperture);
}

void DronePost::SetFlares(float value) {
  if (_lensFlare) _lensFlare->intensity.Set(value * 20 / 100);
}

void DronePost::SetDrops(bool on) {
  if (!_drops) return;
  if (auto* enabled = dynamic_cast<VolumeParameter<bool>*>(VolumeComponentTypes::Field(*_drops, "enabled")))
    enabled->value = on;
}

void DronePost::ApplyFocus(float d) {
  if (!_dof) return;
  _dof->focusDistance.Set(d);
  // A distance of 10 gives a start of 11 and an end of 82; at 0 they are 0 and 1, so the range
  // never closes up.
  _dof->gaussianStart.Set(d * 0.1f + d);
  _dof->gaussianEnd.Set(d * 0.1f + (d * 8 + 1));
}

void DronePost::StepFocus(float target, float deltaTime) {
  // With a deltaTime of 0.02 the intermediate distance moves at most 0.6 m, then the focus closes
  // 10% of its gap to it: from 0 toward 60 that is 0.6 and 0.06. The clamp prevents overshoot in
  // frames longer than 0.2 s.
  _tempDistance = engine::Mathf::MoveTowards(_tempDistance, target, 30 * deltaTime);
  _currentDistance += (_tempDistance - _currentDistance) * std::clamp(5 * deltaTime, 0.0f, 1.0f);
  ApplyFocus(_currentDistance);
}

void DronePost::LateUpdate() {
  // Manual focus leaves _currentDistance untouched, so automatic focus resumes from its own last
  // value.
  if (_manualDistance > 0.05f || !_dof || !cameraTransform) return;
  const engine::Vector3 origin = cameraTransform->position();
  const engine::Vector3 forward = cameraTransform->forward();
  float target = MaxFocusDistance;
  engine::RaycastHit hit;
  if (engine::Physics::SphereCast(origin, 0.15f, forward, hit, MaxFocusDistance, ~0,
                                  engine::QueryTriggerInteraction::Ignore)) {
    target = hit.distance;
    // Up close the sphere finds the edge of a thing; the ray finds its face.
    engine::RaycastHit ray;
    if (target < 1.5f && engine::Physics::Raycast(origin, forward, ray, MaxFocusDistance, ~0,
                                                  engine::QueryTriggerInteraction::Ignore))
      target = ray.distance;
  }
  StepFocus(target, engine::Time::deltaTime());
}

void DronePost::OnDestroy() {
  RuntimeVolumeProfile::Destroy(_runtime, _volume.get());
  _dof = nullptr;
  _lensFlare = nullptr;
  _drops = nullptr;
}
