#include "CarRig.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "camera/EngineSoundViewSwitch.h"
#include "camera/Kinemo_HoodCamera.h"
#include "damage/DamageMesh.h"
#include "damage/VehicleDamage.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/vehicle/ExhaustCrackleSound.h"
#include "engine/vehicle/VehicleAeroDynamics.h"
#include "engine/vehicle/VehicleAudio.h"
#include "engine/vehicle/VehicleClutch.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDifferential.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/VehicleEngineSound.h"
#include "engine/vehicle/VehicleExhaust.h"
#include "engine/vehicle/VehicleGearbox.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "engine/vehicle/VehicleLights.h"
#include "engine/vehicle/VehicleStability.h"
#include "engine/vehicle/VehicleWheel.h"
#include "race/LN_Bomb.h"
#include "race/LN_EngineSmoke.h"
#include "race/LN_PlayerHandler.h"
#include "vehicle/Kinemo_BodyTilt.h"
#include "vehicle/Kinemo_Exhausts.h"
#include "vehicle/Kinemo_Light.h"
#include "vehicle/VehicleWheelTemperature.h"

using namespace engine;
using namespace engine::vehicle;

namespace {

constexpr float kSuspension = 0.2f;
constexpr float kGravity = 9.81f;

GameObject* Child(GameObject& root, const char* name, int layer) {
  GameObject* child = GameObject::Create(name);
  child->SetLayer(layer);
  child->transform()->SetParent(root.transform(), false);
  return child;
}

// Every car of one model draws the same body mesh until its damage takes a copy of its own.
std::map<std::string, std::shared_ptr<render::Mesh>>& BodyMeshes() {
  static std::map<std::string, std::shared_ptr<render::Mesh>> meshes;
  return meshes;
}
const bool registered = OnReset([] { BodyMeshes().clear(); });

void AddDeformableBody(GameObject& shell, Rigidbody& body, const CarSetup& s, float clearance) {
  auto& mesh = BodyMeshes()[s.playerCar];
  if (!mesh) {
    mesh = std::make_shared<render::Mesh>(render::PrimitiveMeshes::Box(
        {s.width, s.height - clearance, s.length}, {0, clearance + (s.height - clearance) * 0.5f, 0}, 16));
    mesh->name = s.playerCar + " body";
  }
  auto* damage = body.gameObject()->AddComponent<CarDamage::VehicleDamage>();
  damage->_rb = &body;
  auto* filter = shell.AddComponent<render::MeshFilter>();
  filter->mesh = mesh->name;
  filter->sharedMesh = mesh;
  shell.AddComponent<CarDamage::DamageMesh>(filter);
}

void AddWheels(GameObject& root, const CarSetup& s, int layer) {
  // Springs carry a quarter of the weight at half travel, so the car rests on the road at y = 0.
  JointSpring spring;
  spring.spring = s.mass * kGravity / 4 / (kSuspension * spring.targetPosition);
  spring.damper = 4500.0f * s.mass / 1350.0f;
  float track = std::max(0.5f, s.width * 0.5f - 0.12f);
  bool front = s.drive == "front" || s.drive == "all";
  bool rear = s.drive != "front";
  for (float z : {s.wheelbase * 0.5f, -s.wheelbase * 0.5f})
    for (float x : {-track, track}) {
      bool isFront = z > 0;
      GameObject* w = Child(root, isFront ? "WheelFront" : "WheelRear", layer);
      w->transform()->SetLocalPosition({x, s.wheelRadius + kSuspension * (1 - spring.targetPosition), z});
      auto* collider = w->AddComponent<WheelCollider>();
      collider->SetRadius(s.wheelRadius);
      collider->SetSuspensionDistance(kSuspension);
      collider->SetSuspensionSpring(spring);
      auto* wheel = w->AddComponent<VehicleWheel>();
      wheel->isPower = isFront ? front : rear;
      wheel->isSteering = isFront;
      wheel->isHandbrake = !isFront;
      // Front brakes take the larger share, as on a road car.
      wheel->maxBrakeTorque = (isFront ? 3000.0f : 2000.0f) * s.mass / 1500.0f;
    }
}

void AddLamp(GameObject& root, const char* name, Kinemo_Light::LightType type, const Vector3& at, bool rear, int layer) {
  GameObject* lamp = Child(root, name, layer);
  lamp->transform()->SetLocalPosition(at);
  if (rear) lamp->transform()->SetLocalRotation(Quaternion::Euler(0, 180, 0));
  lamp->AddComponent<render::Light>()->intensity = 0;
  lamp->AddComponent<Kinemo_Light>()->lightType = type;
}

// Lamps at the corners, brake discs on every wheel, the body roll and the exhaust.
void AddPresentation(GameObject& root, const CarSetup& s, int layer) {
  using Type = Kinemo_Light::LightType;
  float x = s.width * 0.4f, y = s.height * 0.45f, front = s.length * 0.5f, back = -s.length * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    AddLamp(root, "Headlight", Type::Headlight_LowBeam, {side * x, y, front}, false, layer);
    AddLamp(root, "High Beam", Type::Headlight_HighBeam, {side * x, y, front}, false, layer);
    AddLamp(root, "Brake Light", Type::Brakelight, {side * x, y, back}, true, layer);
    AddLamp(root, "Reverse Light", Type::Reverselight, {side * x * 0.5f, y, back}, true, layer);
    AddLamp(root, side < 0 ? "Indicator Left" : "Indicator Right",
            side < 0 ? Type::IndicatorLeftLight : Type::IndicatorRightLight, {side * s.width * 0.5f, y, front}, false,
            layer);
  }
  for (VehicleWheel* wheel : root.GetComponentsInChildren<VehicleWheel>(true))
    wheel->gameObject()->AddComponent<VehicleWheelTemperature>();
  root.AddComponent<Kinemo_BodyTilt>();
  GameObject* exhaust = Child(root, "Exhaust", layer);
  exhaust->transform()->SetLocalPosition({x * 0.5f, 0.3f, back});
  exhaust->transform()->SetLocalRotation(Quaternion::Euler(0, 180, 0));
  auto* outlet = exhaust->AddComponent<VehicleExhaust>();
  outlet->smoke = exhaust->AddComponent<render::ParticleSystem>();
  outlet->allParticles.emplace_back(outlet->smoke);
  // The engine sound's muffler crackle, which the flames and the exhaust haptics follow.
  outlet->mufflerCrackle = exhaust->AddComponent<ExhaustCrackleSound>();
  root.AddComponent<Kinemo_Exhausts>();
  // The hood view's mount, just above the bonnet.
  GameObject* hood = Child(root, "Hood Camera", layer);
  hood->transform()->SetLocalPosition({0, s.height * 0.85f, s.length * 0.15f});
  hood->AddComponent<Kinemo_HoodCamera>();
  // The engine heard from outside, and from inside while the player looks from the hood.
  auto* sounds = root.AddComponent<EngineSoundViewSwitch>();
  sounds->exterior = Child(root, "Engine Sound", layer);
  sounds->exterior->AddComponent<VehicleEngineSound>();
  sounds->interior = Child(root, "Engine Sound Interior", layer);
  sounds->interior->AddComponent<VehicleEngineSound>()->interior = true;
  sounds->interior->SetActive(false);
}

}  // namespace

void CarRig::Build(GameObject& root, const CarSetup& s) {
  int layer = std::max(0, LayerMask::NameToLayer("Kinemo_Vehicle"));
  root.SetLayer(layer);
  auto* body = root.AddComponent<Rigidbody>();
  body->SetMass(s.mass);
  body->SetLinearDamping(0.01f);
  body->SetAngularDamping(0.5f);
  body->SetInterpolation(RigidbodyInterpolation::Interpolate);
  body->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);

  GameObject* shell = Child(root, "Body", layer);
  auto* box = shell->AddComponent<BoxCollider>();
  float clearance = 0.15f;
  box->SetCenter({0, clearance + (s.height - clearance) * 0.5f, 0});
  box->SetSize({s.width, s.height - clearance, s.length});
  AddDeformableBody(*shell, *body, s, clearance);

  auto* car = root.AddComponent<VehicleController>();
  car->dragArea = s.dragArea;
  auto* engine = root.AddComponent<VehicleEngine>();
  engine->maximumTorqueAsNM = s.maximumTorqueAsNM;
  engine->peakRPM = s.peakRPM;
  engine->maxEngineRPM = s.maxEngineRPM;
  engine->turboCharged = s.turboCharged;
  root.AddComponent<VehicleClutch>();
  auto* gearbox = root.AddComponent<VehicleGearbox>();
  if (!s.gearRatios.empty()) gearbox->gearRatios = s.gearRatios;
  root.AddComponent<VehicleDifferential>()->finalDriveRatio = s.finalDriveRatio;
  root.AddComponent<VehicleLights>();
  root.AddComponent<VehicleInputComponent>();
  root.AddComponent<engine::vehicle::VehicleStability>();
  GameObject* com = Child(root, "COM", layer);
  com->transform()->SetLocalPosition({0, s.height * 0.3f, 0});
  root.AddComponent<VehicleAeroDynamics>()->COM = com->transform();
  AddWheels(root, s, layer);
  body->SetCenterOfMass({0, s.height * 0.3f, 0});

  // The car's group of the mix, which its horn plays through.
  auto mix = std::make_shared<audio::AudioMixerGroup>();
  mix->name = "Vehicle";
  root.AddComponent<VehicleAudio>()->audioMixer = mix;
  root.AddComponent<LN_PlayerHandler>()->VehicleName = s.playerCar;
  GameObject* bomb = Child(root, "Bomb", layer);
  bomb->transform()->SetLocalPosition({0, s.height, -s.length * 0.3f});
  Child(*bomb, "Bomb Light", layer)->AddComponent<render::Light>();
  bomb->AddComponent<LN_Bomb>();
  GameObject* smoke = Child(root, "Engine Smoke", layer);
  smoke->transform()->SetLocalPosition({0, s.height * 0.6f, s.length * 0.4f});
  smoke->AddComponent<render::ParticleSystem>()->SetEmissionEnabled(false);
  smoke->AddComponent<LN_EngineSmoke>();
  AddPresentation(root, s, layer);
}
