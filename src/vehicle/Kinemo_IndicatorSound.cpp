/*
 * Plays a click whenever the indicator timer crosses between its on and off halves. Awake finds
 * the car and its lights, and LateUpdate enables the source only while Audible agrees.
 */
#include "vehicle/Kinemo_IndicatorSound.h"

#include "engine/core/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleLights.h"
#include "engine/vehicle/VehicleRegistry.h"

namespace {
constexpr int kFirstPersonView = 1;
}  // namespace

void Kinemo_IndicatorSound::Awake() {
  controller = GetComponentInParent<engine::vehicle::VehicleController>(true);
  lights = GetComponentInParent<engine::vehicle::VehicleLights>(true);
  if (!lights && controller) lights = controller->Lights();
}

bool Kinemo_IndicatorSound::Audible() {
  auto* registry = engine::vehicle::VehicleRegistry::Instance();
  // Without a car or registry there is nothing to compare, so the sound is allowed.
  if (!controller || !registry) return true;
  if (registry->activePlayerVehicle.get() != controller.get()) return false;
  auto* camera = registry->activePlayerCamera.get();
  return !camera || camera->cameraMode() == kFirstPersonView;
}

void Kinemo_IndicatorSound::LateUpdate() {
  bool on = lights && source && Audible();
  if (source) source->SetEnabled(on);
  if (!on) return;
  if (lights->indicatorsLeft || lights->indicatorsRight || lights->indicatorsAll) {
    // The first half of the timer is the lit phase: going from 0.49 to 0.5 plays offClip, and the
    // wrap back to 0 plays onClip.
    bool state = lights->indicatorTimer < 0.5f;
    if (state != previousState) {
      const engine::audio::AudioClipRef& clip = state ? onClip : offClip;
      if (clip) {
        source->clip = clip;
        source->Play();
      }
      previousState = state;
    }
  } else {
    // Back to the off state without a click, so the lit half of the next start counts as a change.
    previousState = false;
  }
}
