#include "RaceCamera.h"

#include <memory>

#include "camera/Kinemo_Camera.h"
#include "camera/Kinemo_CameraBlur.h"
#include "camera/Kinemo_CameraMixer.h"
#include "camera/Kinemo_CameraSettings.h"
#include "camera/Kinemo_CameraShake.h"
#include "camera/Kinemo_FOVForCinematicCamera.h"
#include "camera/RadialBlurEffectVolumeComponent.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/CameraRigBrain.h"
#include "engine/render/CameraRigNoise.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/render/Vignette.h"
#include "engine/vehicle/VehicleCinematicCamera.h"
#include "engine/render/Volume.h"
#include "haptics/HeartbeatHaptics.h"

using engine::GameObject;

namespace {

// The blur's volume: the blur component drives the radius, so the profile overrides it.
engine::render::Volume* BuildSpeedBlurVolume() {
  auto* volume = GameObject::Create("Speed Blur Volume")->AddComponent<engine::render::Volume>();
  volume->profile->Add<RadialBlurEffectVolumeComponent>()->radius.overrideState = true;
  return volume;
}

}  // namespace

engine::render::Camera* BuildRaceCamera(const engine::Vector3& start) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform()->SetPosition(start);
  camera->AddComponent<engine::render::Camera>();
  camera->AddComponent<engine::render::PipelineCameraData>();
  // Renders the live rig: the driving camera's, or the drone's while it flies.
  camera->AddComponent<engine::render::CameraRigBrain>();

  // The driving camera: registered with the registry, it follows the player car once it spawns.
  GameObject* driving = GameObject::Create("Vehicle Camera");
  driving->transform()->SetPosition(start);
  GameObject* rig = GameObject::Create("CameraRig");
  rig->transform()->SetParent(driving->transform(), false);
  rig->AddComponent<engine::render::CameraRig>();
  rig->AddComponent<engine::render::CameraRigNoise>();
  auto* vehicleCamera = driving->AddComponent<Kinemo_Camera>();
  // The hit effect of the hood view: the camera raises its weight on a hit, the heartbeat follows it.
  auto* hitEffect = GameObject::Create("Hit Effect Volume")->AddComponent<engine::render::Volume>();
  hitEffect->weight = 0;
  hitEffect->profile->Add<engine::render::Vignette>();
  vehicleCamera->collisionPostVolume = hitEffect;
  driving->AddComponent<Corvane::CarHaptics::HeartbeatHaptics>();
  // The cinematic view's camera with its one shot, which gives the view its field of view.
  GameObject* cinematic = GameObject::Create("VehicleCinematicCamera");
  cinematic->AddComponent<engine::vehicle::VehicleCinematicCamera>();
  GameObject* shot = GameObject::Create("Shot");
  shot->transform()->SetParent(cinematic->transform(), false);
  shot->AddComponent<Kinemo_FOVForCinematicCamera>();

  // Shake and blur look the shake up and the blur component at enable and start, so they are
  // wired while their object is still inactive.
  GameObject* effects = GameObject::Create("Camera Effects");
  effects->SetActive(false);
  auto* shake = effects->AddComponent<Kinemo_CameraShake>();
  shake->manager = vehicleCamera;
  shake->cam = rig;
  auto* blur = effects->AddComponent<Kinemo_CameraBlur>();
  blur->manager = vehicleCamera;
  blur->volume = BuildSpeedBlurVolume();
  // The game's mix, muffled while the player listens from inside the car.
  auto* mixer = effects->AddComponent<Kinemo_CameraMixer>();
  mixer->target = vehicleCamera;
  auto mix = std::make_shared<engine::audio::AudioMixerGroup>();
  mix->name = "Master";
  mixer->mixerGroup = mix;
  // The settings apply the saved values (the blur's "CBlur" among them) when they wake.
  auto* settings = effects->AddComponent<Kinemo_CameraSettings>();
  settings->camera = vehicleCamera;
  settings->cameraShake = shake;
  settings->cameraBlur = blur;
  effects->SetActive(true);
  return camera->GetComponent<engine::render::Camera>();
}
