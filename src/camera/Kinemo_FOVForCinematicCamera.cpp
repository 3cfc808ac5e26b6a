/*
 * Looks up the cinematic camera among its parents once, then writes FOV into its targetFOV on
 * every Update.
 */
#include "camera/Kinemo_FOVForCinematicCamera.h"

#include "engine/core/GameObject.h"
#include "engine/vehicle/VehicleCinematicCamera.h"

void Kinemo_FOVForCinematicCamera::Awake() {
  cinematicCamera = GetComponentInParent<engine::vehicle::VehicleCinematicCamera>(true);
}

void Kinemo_FOVForCinematicCamera::Update() {
  if (cinematicCamera) cinematicCamera->targetFOV = FOV;
}
