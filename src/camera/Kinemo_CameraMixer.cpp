/*
 * Every LateUpdate picks one of two cutoff and gain pairs for the mixer group: the muffled pair
 * needs a target in FPS mode and a car whose engine sound is set to interior.
 */
#include "camera/Kinemo_CameraMixer.h"

#include "camera/Kinemo_Camera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEngineSound.h"

void Kinemo_CameraMixer::LateUpdate() {
  engine::vehicle::VehicleController* car = target ? target->cameraTarget().playerVehicle.get() : nullptr;
  auto* sound = car ? car->EngineSoundComponent() : nullptr;
  if (target && target->cameraMode() == Kinemo_Camera::FPS && sound && sound->interior)
    Set(cutoffFreq, bassGain);
  else
    Set(22000, 1);
}

// Leaves the mixer open instead of muffled once this component is gone.
void Kinemo_CameraMixer::OnDestroy() { Set(22000, 1); }

void Kinemo_CameraMixer::Set(float cutoff, float gain) {
  if (!mixerGroup || !mixerGroup->audioMixer) return;
  mixerGroup->audioMixer->SetFloat("CutoffFreq", cutoff);
  mixerGroup->audioMixer->SetFloat("Gain", gain);
}
