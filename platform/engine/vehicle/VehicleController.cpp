/*
 * Simulates one car per physics step and keeps track of its parts. Components reach it through
 * RegisterComponent, which fills the typed slots; a slot still empty is filled by a search on
 * first use. FixedUpdate first turns the driver's raw inputs into processed ones, then Drive
 * passes them through gearbox, clutch, engine, differential and wheels, in that order, and
 * refreshes the readouts. Collisions and repairs are passed on to the registered components, while
 * spawning, destruction and contacts are also raised as static events.
 */
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleAeroDynamics.h"
#include "engine/vehicle/VehicleClutch.h"
#include "engine/vehicle/VehicleDifferential.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/VehicleEngineSound.h"
#include "engine/vehicle/VehicleEvents.h"
#include "engine/vehicle/VehicleGearbox.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "engine/vehicle/VehicleLights.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "engine/vehicle/VehicleWheel.h"
#include "engine/vehicle/VehicleWiperSwitch.h"

namespace engine::vehicle {
namespace {
constexpr float kAirDensity = 1.225f;
}  // namespace

template <class T>
T* VehicleController::Slot(Ref<T>& slot) {
  // The found component is cached, but while the car has none of this type every call searches
  // again.
  if (!slot) slot = gameObject()->GetComponentInChildren<T>(true);
  return slot.get();
}

Rigidbody* VehicleController::Rigid() {
  if (!rigid_) rigid_ = gameObject()->GetComponent<Rigidbody>();
  return rigid_.get();
}
VehicleEngine* VehicleController::Engine() { return Slot(engine_); }
VehicleClutch* VehicleController::Clutch() { return Slot(clutch_); }
VehicleGearbox* VehicleController::Gearbox() { return Slot(gearbox_); }
VehicleDifferential* VehicleController::Differential() { return Slot(differential_); }
VehicleLights* VehicleController::Lights() { return Slot(lights_); }
VehicleInputComponent* VehicleController::InputComponent() { return Slot(input_); }
VehicleAeroDynamics* VehicleController::AeroDynamics() { return Slot(aero_); }

const std::vector<VehicleWheel*>& VehicleController::Wheels() {
  // The refs exist to notice a wheel that is gone: one empty ref makes the whole list be rebuilt,
  // so the raw pointers handed out match live wheels. The returned reference is to this cache, so
  // its contents change on a rebuild.
  bool stale = !wheelsFound_ || std::any_of(wheelRefs_.begin(), wheelRefs_.end(), [](auto& r) { return !r; });
  if (stale) {
    wheels_ = gameObject()->GetComponentsInChildren<VehicleWheel>(true);
    wheelRefs_.assign(wheels_.begin(), wheels_.end());
    wheelsFound_ = true;
  }
  return wheels_;
}

VehicleEngineSound* VehicleController::EngineSoundComponent() {
  // Emptied refs go first, since the loop below dereferences every entry. The search runs only
  // when nothing is left and keeps disabled sounds too, so switching between known sounds needs no
  // new search.
  std::erase_if(engineSounds_, [](auto& r) { return !r; });
  if (engineSounds_.empty())
    for (VehicleEngineSound* sound : gameObject()->GetComponentsInChildren<VehicleEngineSound>(true)) engineSounds_.emplace_back(sound);
  for (auto& sound : engineSounds_)
    if (sound->isActiveAndEnabled()) return sound.get();
  return nullptr;
}

void VehicleController::RegisterComponent(VehicleComponent* c) {
  if (!c) return;
  // Registering again moves a component to the end instead of duplicating it. The end matters:
  // GetVehicleComponent reads the list backwards, so the latest registration wins, as it does in
  // the slots below.
  std::erase_if(components_, [c](auto& r) { return !r || r.get() == c; });
  components_.emplace_back(c);
  if (auto* e = dynamic_cast<VehicleAeroDynamics*>(c)) aero_ = e;
  if (auto* e = dynamic_cast<VehicleEngine*>(c)) engine_ = e;
  if (auto* e = dynamic_cast<VehicleClutch*>(c)) clutch_ = e;
  if (auto* e = dynamic_cast<VehicleGearbox*>(c)) gearbox_ = e;
  if (auto* e = dynamic_cast<VehicleDifferential*>(c)) differential_ = e;
  if (auto* e = dynamic_cast<VehicleLights*>(c)) lights_ = e;
  if (auto* e = dynamic_cast<VehicleInputComponent*>(c)) input_ = e;
  // Wheels have no slot; clearing the flag makes the next Wheels() call collect them again.
  if (dynamic_cast<VehicleWheel*>(c)) wheelsFound_ = false;
}

bool VehicleController::engineRunning() const {
  // The lookup may fill the engine slot, which a const method could not do without the cast. A car
  // without an engine reports false.
  auto* self = const_cast<VehicleController*>(this);
  VehicleEngine* e = self->Engine();
  return e && e->engineRunning;
}

void VehicleController::SetEngineRunning(bool running) {
  if (VehicleEngine* e = Engine()) e->engineRunning = running;
}

void VehicleController::Awake() {
  // Components are handed the car before the spawn event, so its handlers find the slots filled.
  // Of two components of one type, the one found later takes the slot.
  for (VehicleComponent* c : gameObject()->GetComponentsInChildren<VehicleComponent>(true)) c->SetCarController(this);
  VehicleEvents::OnVehicleSpawned.Raise(this);
}

void VehicleController::OnEnable() {
  if (VehicleRegistry* registry = VehicleRegistry::Instance()) registry->RegisterVehicle(this);
}

// A disabled car stays registered; OnDestroy takes it out of the registry.
void VehicleController::OnDisable() {}

void VehicleController::OnDestroy() {
  if (VehicleRegistry* registry = VehicleRegistry::Instance()) registry->DeRegisterVehicle(this);
  VehicleEvents::OnVehicleDestroyed.Raise(this);
}

void VehicleController::OnCollisionEnter(const Collision& collision) {
  // Lamps near a contact take the hit; the others ignore it.
  float impulse = collision.impulse.magnitude() * lightDamageMultiplier;
  // Distances are compared squared, which spares a square root per contact.
  float reach2 = lightDamageRadius * lightDamageRadius;
  if (impulse > 0 && collision.contactCount() > 0)
    for (size_t i = 0; i < components_.size(); ++i) {
      // The list is indexed and its size read anew on each pass, because a handler that registers
      // a component changes the vector and would invalidate iterators.
      VehicleComponent* c = components_[i].get();
      if (!c || !c->isActiveAndEnabled()) continue;
      Vector3 at = c->transform()->position();
      for (int k = 0; k < collision.contactCount(); ++k)
        if ((collision.GetContact(k).point - at).sqrMagnitude() <= reach2) {
          c->OnCollision(impulse);
          // One contact in reach is enough: a component is hit once per collision, however many
          // contacts are near it. An impulse of 4000 N·s at the default multiplier arrives as 2.
          break;
        }
    }
  // Listeners are told of every collision, including those without impulse or contact points.
  VehicleEvents::OnVehicleCollision.Raise(this, collision);
}

bool VehicleController::IsGrounded() {
  const std::vector<VehicleWheel*>& wheels = Wheels();
  if (wheels.empty()) return true;
  for (VehicleWheel* wheel : wheels)
    if (WheelCollider* c = wheel ? wheel->wheelCollider() : nullptr; c && c->isGrounded()) return true;
  return false;
}

void VehicleController::Repair() {
  for (size_t i = 0; i < components_.size(); ++i)
    if (VehicleComponent* c = components_[i].get()) c->OnRepair();
}

void VehicleController::FixedUpdate() {
  float dt = Time::fixedDeltaTime();
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (!(dt > 0)) return;
  ReadInputs(dt);
  Drive(dt);
}

void VehicleController::ReadInputs(float dt) {
  VehicleInputComponent* input = InputComponent();
  raw_ = input ? input->CurrentInputs() : DriverInputs{};
  // Without control the inputs become zero rather than staying frozen: pedals are released and the
  // steering runs back to centre at its usual rate.
  if (!canControl) raw_ = DriverInputs{};
  float throttle = std::clamp(raw_.throttleInput, 0.0f, 1.0f);
  float brake = std::clamp(raw_.brakeInput, 0.0f, 1.0f);
  // In reverse the pedals swap: the brake pedal drives backwards. Inputs from outside (another
  // client, a replay) are this controller's processed inputs already and must not swap twice.
  VehicleGearbox* box = Gearbox();
  if (box && box->gearState == VehicleGearbox::GearState::InReverseGear && box->automaticGear && !externalControl)
    std::swap(throttle, brake);
  throttleInput_V = throttle;
  brakeInput_V = brake;
  handbrakeInput_V = std::clamp(raw_.handbrakeInput, 0.0f, 1.0f);
  clutchInput_V = std::clamp(raw_.clutchInput, 0.0f, 1.0f);
  float target = std::clamp(raw_.steerInput, -1.0f, 1.0f);
  // Steering moves towards its target by a limited amount per step. At a rate of 5 and a step of
  // 0.02 s that is 0.1, so centre to full lock takes about ten steps.
  steerInput_V += std::clamp(target - steerInput_V, -steerInputSpeed * dt, steerInputSpeed * dt);
}

void VehicleController::Drive(float dt) {
  Rigidbody* body = Rigid();
  if (!body) return;
  Vector3 velocity = body->velocity();
  Vector3 forward = transform()->forward();
  // Signed speed along the car's nose in m/s, negative when rolling backwards; sideways sliding
  // does not count.
  float vForward = Vector3::Dot(velocity, forward);

  VehicleEngine* engine = Engine();
  VehicleGearbox* box = Gearbox();
  VehicleClutch* clutch = Clutch();
  VehicleDifferential* diff = Differential();
  const auto& wheels = Wheels();

  // Mean revolutions of the driven wheels turn the engine through gear and final drive.
  float wheelRpm = 0, radius = 0;
  int powered = 0;
  for (VehicleWheel* w : wheels)
    if (w->isPower && w->wheelCollider()) {
      wheelRpm += w->wheelCollider()->rpm();
      radius += w->wheelCollider()->radius();
      ++powered;
    }
  // Without powered wheels both sums stay 0, which skips the division and makes the shift speed
  // below fall back on wheelRpm.
  if (powered) {
    wheelRpm /= static_cast<float>(powered);
    radius /= static_cast<float>(powered);
  }
  float ratio = box ? box->CurrentRatio() : 1.0f;
  float finalDrive = diff ? diff->finalDriveRatio : 1.0f;
  float maxRpm = engine ? engine->maxEngineRPM : 7000.0f;

  // Shift on the road speed: neither a free-revving engine nor wheelspin may trigger a shift.
  float roadRpm = radius > 0 ? std::fabs(vForward) / radius * 9.5492966f : std::fabs(wheelRpm);
  // Uses the ratio from before the gearbox step. At 20 m/s with a 0.35 m wheel the road side turns
  // at about 546 rpm; a ratio of 2 and a final drive of 4.3 make that about 4690 rpm.
  float wheelSideRpm = roadRpm * std::fabs(ratio) * finalDrive;
  // The gearbox reads the pedals as pressed, before the swap in reverse.
  if (box)
    box->Step(dt, vForward * 3.6f, wheelSideRpm, maxRpm, canControl ? std::clamp(raw_.throttleInput, 0.0f, 1.0f) : 0.0f,
              canControl ? std::clamp(raw_.brakeInput, 0.0f, 1.0f) : 0.0f);
  // Read again because the step above may have changed gear; the torque and engine speed below
  // must use the new ratio.
  ratio = box ? box->CurrentRatio() : 1.0f;
  bool inGear = !box || box->InGear();
  // Without a clutch component the drive is fully engaged in gear and open otherwise.
  float engagement = clutch ? clutch->Step(clutchInput_V, box && box->shiftingNow, inGear) : (inGear ? 1.0f : 0.0f);
  // Unlike the shift speed, this comes from the real wheel revolutions, so wheelspin does rev the
  // engine.
  float drivenRpm = std::fabs(wheelRpm * ratio * finalDrive);
  float torque = 0;
  if (engine) {
    engine->Step(dt, throttleInput_V, drivenRpm, engagement);
    // The reverse ratio is negative, so the torque changes sign and pushes the car backwards. In a
    // forward gear, 200 N·m with ratio 3 and final drive 4.3 gives 2580 N·m at full engagement.
    torque = engine->producedTorqueAsNM * ratio * finalDrive * engagement;
    engineRPM = engine->engineRPM;
  }
  float left = torque * 0.5f, right = torque * 0.5f;
  if (diff) diff->Split(torque, left, right);

  float steerLock = 1;
  float kmh = std::fabs(vForward) * 3.6f;
  for (VehicleWheel* w : wheels) {
    WheelCollider* c = w->wheelCollider();
    if (!c) continue;
    float side = c->transform()->localPosition().x;
    // Each side's torque is shared as if half of the powered wheels were on that side. Of 1000 N·m
    // split evenly, four powered wheels get 250 each and two get 500 each.
    float perWheel = powered ? (side < 0 ? left : right) * 2.0f / static_cast<float>(powered) : 0.0f;
    c->SetMotorTorque(w->isPower ? perWheel : 0.0f);
    float brake = brakeInput_V * w->maxBrakeTorque;
    // The handbrake can reach twice the wheel's foot-brake torque; the stronger of the two
    // applies, they do not add up.
    if (w->isHandbrake) brake = std::max(brake, handbrakeInput_V * w->maxBrakeTorque * 2.0f);
    c->SetBrakeTorque(brake);
    if (w->isSteering) {
      // The lock shrinks linearly with speed and stays put beyond highSpeedSteerAt. With a 40
      // degree wheel and the defaults, 70 km/h is halfway to 140, giving 26 degrees. The min keeps
      // the lock from growing with speed.
      steerLock = w->maxSteerAngle +
                  (std::min(highSpeedSteerAngle, w->maxSteerAngle) - w->maxSteerAngle) *
                      std::clamp(kmh / std::max(1.0f, highSpeedSteerAt), 0.0f, 1.0f);
      c->SetSteerAngle(steerInput_V * steerLock);
    }
    w->ReadSlip();
  }

  // Air drag grows with the square of the speed and sets the top speed with the gearing.
  body->AddForce(velocity * (-0.5f * kAirDensity * dragArea * velocity.magnitude()), ForceMode::Force);

  speed = vForward * 3.6f;
  absoluteSpeed = std::fabs(speed);
  speedMph = speed * 0.621371f;
  reversingNow = box && box->gearState == VehicleGearbox::GearState::InReverseGear;
  // Follows the selected gear, not the motion: a car rolling backwards in first gear has direction
  // 1 and a negative speed.
  direction = reversingNow ? -1 : 1;
  NGearNow = box && (box->gearState == VehicleGearbox::GearState::Neutral || box->gearState == VehicleGearbox::GearState::Park);
  currentGear = box ? box->currentGear : 0;
}

}  // namespace engine::vehicle

namespace engine::vehicle {

VehicleWiperSwitch* VehicleController::WiperAutoController() {
  // While no switch is found, each call repeats the search.
  if (!wiperSwitch_) wiperSwitch_ = GetComponentInChildren<VehicleWiperSwitch>();
  return wiperSwitch_.get();
}

}  // namespace engine::vehicle
