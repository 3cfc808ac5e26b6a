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
#include "engine/audio/AudioSource.h"
#include "engine/render/Animator.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Shader.h"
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
#include "engine/vehicle/VehicleSpeedLimiter.h"
#include "engine/vehicle/VehicleStability.h"
#include "engine/vehicle/VehicleWheel.h"
#include "engine/vehicle/VehicleWheelCamera.h"
#include "race/LN_Bomb.h"
#include "race/LN_EngineSmoke.h"
#include "race/LN_PlayerHandler.h"
#include "vehicle/Kinemo_BodyTilt.h"
#include "vehicle/Kinemo_Caliper.h"
#include "vehicle/Kinemo_Exhausts.h"
#include "vehicle/Kinemo_IndicatorSound.h"
#include "vehicle/Kinemo_Light.h"
#include "vehicle/Kinemo_LightBox.h"
#include "vehicle/Kinemo_Lod.h"
#include "vehicle/Kinemo_NmText.h"
#include "vehicle/Kinemo_SpeedDial.h"
#include "vehicle/Kinemo_SpeedText.h"
#include "vehicle/Kinemo_TurboBar.h"
#include "vehicle/Kinemo_TurboBarText.h"
#include "vehicle/Kinemo_WheelGlow.h"
#include "vehicle/MultiplayerEngineSound.h"
#include "vehicle/VehicleWheelTemperature.h"
#include "WindshieldRig.h"
#include "weather/RainObject.h"
#include "weather/RainMaskManager.h"
#include "weather/RainOcclusion.h"
#include "weather/SimpleRainManager.h"
#include "weather/WiperAutoController.h"
#include "weather/WiperController.h"
#include "weather/WiperElement.h"
#include "weather/WipersController.h"
#include "weather/WindshieldOptimiser.h"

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

render::Renderer* Drawn(GameObject& parent, const char* name, const char* material, int layer) {
  auto* renderer = Child(parent, name, layer)->AddComponent<render::Renderer>();
  renderer->sharedMaterials = {std::make_shared<render::Material>(material)};
  return renderer;
}

// Each disc glows with its heat inside the wheel's model; its caliper rides the suspension and
// the steering but not the spin.
void AddBrakes(GameObject& root, int layer) {
  for (VehicleWheel* wheel : root.GetComponentsInChildren<VehicleWheel>(true)) {
    if (!wheel->wheelModel) continue;
    render::Renderer* disc = Drawn(*wheel->wheelModel->gameObject(), "Brake Disc", "Brake Disc", layer);
    disc->gameObject()->AddComponent<Kinemo_WheelGlow>()->materials = {{disc, 0}};
    render::Renderer* caliper = Drawn(root, "Caliper", "Caliper", layer);
    caliper->transform()->SetPosition(wheel->transform()->position());
    caliper->gameObject()->AddComponent<Kinemo_Caliper>()->wheelCollider = wheel;
  }
}

// Every lamp is drawn as its glass, switched with the light, with a flare that faces the camera.
void AddLampGlass(GameObject& root) {
  for (Kinemo_Light* lamp : root.GetComponentsInChildren<Kinemo_Light>(true)) {
    GameObject& go = *lamp->gameObject();
    go.AddComponent<render::LensFlare>();
    auto* glass = go.AddComponent<render::Renderer>();
    glass->sharedMaterials = {std::make_shared<render::Material>("Lamp Glass")};
    go.AddComponent<Kinemo_LightBox>();
    lamp->emissiveRenderer = glass;
  }
}

// The relay clicks of the indicators, heard from the driver's seat.
void AddIndicatorSound(GameObject& root, int layer) {
  static const auto on = std::make_shared<const audio::AudioClip>(audio::AudioClip{"Indicator On", 0.05f});
  static const auto off = std::make_shared<const audio::AudioClip>(audio::AudioClip{"Indicator Off", 0.05f});
  GameObject* relay = Child(root, "Indicator Sound", layer);
  auto* sound = relay->AddComponent<Kinemo_IndicatorSound>();
  sound->source = relay->AddComponent<audio::AudioSource>();
  sound->onClip = on;
  sound->offClip = off;
}

template <class Widget>
void Readout(GameObject& cabin, const char* name, int layer) {
  GameObject* go = Child(cabin, name, layer);
  auto* text = go->AddComponent<Text>();
  go->AddComponent<Widget>()->text = text;
}

// The instruments in the cabin: speed and revolution gauges, speed and torque read-outs, and on
// a turbocharged car the boost read-out and bar.
void AddCabinGauges(GameObject& root, const CarSetup& s, int layer) {
  GameObject* cabin = Child(root, "Cabin Dashboard", layer);
  cabin->transform()->SetLocalPosition({0, s.height * 0.7f, s.length * 0.1f});
  for (Kinemo_SpeedDial::Mode mode : {Kinemo_SpeedDial::Mode::Speed, Kinemo_SpeedDial::Mode::RPM}) {
    bool speed = mode == Kinemo_SpeedDial::Mode::Speed;
    render::Renderer* face = Drawn(*cabin, speed ? "Speed Gauge" : "Rev Gauge", "Gauge", layer);
    auto* dial = face->gameObject()->AddComponent<Kinemo_SpeedDial>();
    dial->mode = mode;
    dial->meshRenderer = face;
    dial->maxValue = speed ? 260 : s.maxEngineRPM;
  }
  Readout<Kinemo_SpeedText>(*cabin, "Speed Text", layer);
  Readout<Kinemo_NmText>(*cabin, "Torque Text", layer);
  if (!s.turboCharged) return;
  Readout<Kinemo_TurboBarText>(*cabin, "Boost Text", layer);
  GameObject* bar = Child(*cabin, "Boost Bar", layer);
  auto* boost = bar->AddComponent<Kinemo_TurboBar>();
  boost->bar.dial = Child(*bar, "Needle", layer)->transform();
  boost->bar.minAngle = -90;
  boost->bar.maxAngle = 90;
  boost->bar.maxRpm = 25;
}

// Another player's car sounds through the opponent's engine rig; the player's own through its
// own, which the hood view switches inside and out.
void AddOpponentSound(GameObject& root, int layer) {
  auto* sounds = root.GetComponent<EngineSoundViewSwitch>();
  if (!sounds) return;
  GameObject* player = Child(root, "Player Engine Sound", layer);
  for (GameObject* rig : {sounds->exterior.get(), sounds->interior.get()})
    if (rig) rig->transform()->SetParent(player->transform(), false);
  GameObject* opponent = Child(root, "Opponent Engine Sound", layer);
  opponent->AddComponent<VehicleEngineSound>();
  if (auto* outlet = root.GetComponentInChildren<VehicleExhaust>(true))
    outlet->mufflerCrackleOpponent = opponent->AddComponent<ExhaustCrackleSound>();
  auto* choice = root.AddComponent<MultiplayerEngineSound>();
  choice->player = player;
  choice->opponent = opponent;
}

// The tuning's paint renderer draws the body's mesh, so the car shows in the colour it is painted.
void PaintBody(GameObject& root) {
  Transform* paint = root.transform()->Find("Paint");
  Transform* shell = root.transform()->Find("Body");
  auto* body = shell ? shell->gameObject()->GetComponent<render::MeshFilter>() : nullptr;
  if (!paint || !body || !paint->gameObject()->GetComponent<render::Renderer>()) return;
  auto* filter = paint->gameObject()->AddComponent<render::MeshFilter>();
  filter->mesh = body->mesh;
  filter->sharedMesh = body->sharedMesh;
}

// The build's shader of that name with the wet variant, declared once.
render::ShaderRef RainShader(const char* name) {
  if (auto shader = render::Shader::Find(name)) return shader;
  return render::Shader::Add(name, {RainObject::RainKeyword});
}

// Two arms at the foot of the windshield, sweeping by themselves with the rain at the car; the
// glass's mask hears where each arm is.
void AddWipers(GameObject& root, GameObject& glass, Weather::RainOcclusion& cover, int layer) {
  auto* mask = glass.AddComponent<RainMaskManager>();
  auto* wipers = root.AddComponent<WipersController>();
  for (float x : {-0.35f, 0.25f}) {
    GameObject* arm = Child(glass, "Wiper Arm", layer);
    arm->transform()->SetLocalPosition({x, -0.28f, 0});
    wipers->wipers.emplace_back(arm->AddComponent<WiperElement>());
    arm->AddComponent<WiperController>()->maskManager = mask;
  }
  auto* automatic = root.AddComponent<WiperAutoController>();
  automatic->wiperController = wipers;
  automatic->rainOcclusion = &cover;
}

// The car gets wet under the open sky: its own cover probe over the roof, the windshield glass,
// the body paint that soaks and dries, the streaks running over it, the car's place in the
// windshield schedule and the wipers.
void AddRain(GameObject& root, const CarSetup& s, int layer) {
  GameObject* probe = Child(root, "Rain Probe", layer);
  probe->transform()->SetLocalPosition({0, s.height + 0.3f, 0});
  auto* cover = probe->AddComponent<Weather::RainOcclusion>();
  cover->circleRadius = s.width * 0.4f;

  GameObject* glass = Child(root, "Windshield", layer);
  glass->transform()->SetLocalPosition({0, s.height * 0.75f, s.length * 0.12f});
  // Its face looks back at the driver, tilted with the glass.
  glass->transform()->SetLocalRotation(Quaternion::Euler(-30, 180, 0));
  auto* windshield = glass->AddComponent<render::Renderer>();
  windshield->localBounds = {{0, 0, 0}, {s.width * 0.8f, 0.6f, 0.05f}};
  auto glassMaterial = std::make_shared<render::Material>("Windshield Glass");
  glassMaterial->shader = RainShader("Car Glass");
  windshield->sharedMaterials = {glassMaterial};

  auto* rain = root.AddComponent<RainObject>();
  rain->rainOcclusion = cover;
  rain->windshieldRenderer = windshield;
  rain->simpleRainManager = root.AddComponent<WindshieldEffects::SimpleRainManager>();
  if (Transform* paint = root.transform()->Find("Paint")) {
    auto* body = paint->gameObject()->GetComponent<render::Renderer>();
    if (body) {
      for (auto& material : body->sharedMaterials)
        if (material && !material->shader) material->shader = RainShader("Car Paint");
      rain->renderers.push_back({body, -1});
    }
  }
  // The droplets go on before the schedule, which switches them by the windshield-rain setting.
  WindshieldRig::Fit(*glass, *rain, s.width * 0.8f, 0.6f);
  root.AddComponent<WindshieldOptimiser>()->_rainObject = rain;
  AddWipers(root, *glass, *cover, layer);
}

}  // namespace

void CarRig::FitDetails(GameObject& root, const CarSetup& s, bool netplay) {
  int layer = root.layer();
  PaintBody(root);
  AddBrakes(root, layer);
  AddLampGlass(root);
  AddIndicatorSound(root, layer);
  // The wheel view's mount, low beside the front left wheel, looking ahead.
  GameObject* wheelView = Child(root, "Wheel Camera", layer);
  wheelView->transform()->SetLocalPosition({-s.width * 0.5f - 0.1f, s.wheelRadius, s.wheelbase * 0.5f - 0.6f});
  wheelView->AddComponent<VehicleWheelCamera>();
  AddCabinGauges(root, s, layer);
  if (netplay) AddOpponentSound(root, layer);
  // The driver in the seat, whom the level of detail stops animating far away.
  GameObject* driver = Child(root, "Driver", layer);
  driver->transform()->SetLocalPosition({-s.width * 0.2f, s.height * 0.45f, 0});
  root.AddComponent<Kinemo_Lod>()->driver = driver->AddComponent<render::Animator>();
  AddRain(root, s, layer);
}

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
  car->maximumSpeed = s.maximumSpeed;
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
  auto* stability = root.AddComponent<engine::vehicle::VehicleStability>();
  stability->tractionHelperStrength = s.tractionHelperStrength;
  stability->steerHelperStrength = s.steerHelperStrength;
  if (!s.limitSpeedAtGear.empty())
    root.AddComponent<engine::vehicle::VehicleSpeedLimiter>()->limitSpeedAtGear = s.limitSpeedAtGear;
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
