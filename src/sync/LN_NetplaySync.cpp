/*
 * Streams a car's driving state from its owner and moves the copies by it. Write and Read are the
 * two halves of one positional format without tags or names. Read stores an accepted tick in the
 * fields, and on copies FixedUpdate then runs Follow for the body and Apply for the vehicle
 * components. The fields keep their values between arrivals, so each physics step reuses the last
 * accepted tick. The owner's Write takes its values from the controller, its components and the
 * transform, with `focused` the only field it sends.
 */
#include "sync/LN_NetplaySync.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/DriverInputs.h"
#include "engine/vehicle/VehicleClutch.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDifferential.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/VehicleGearbox.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "engine/vehicle/VehicleLights.h"
#include "sync/ObservedView.h"
#include "sync/PacketWarning.h"

namespace net = engine::net;
using engine::Quaternion;
using engine::Vector3;

namespace {

PacketWarning& Warning() {
  // One instance is shared by all cars, constructed on the first warning.
  static PacketWarning warning("[LN_NetplaySync] ");
  return warning;
}

}  // namespace

engine::vehicle::VehicleController* LN_NetplaySync::CarController() {
  if (!_carController)
    _carController = engine::Ref<engine::vehicle::VehicleController>(
        GetComponentInParent<engine::vehicle::VehicleController>(true));
  return _carController.get();
}

void LN_NetplaySync::OnEnable() {
  NetworkCallbacksBehaviour::OnEnable();
  // The targets start from the car's present state, so a copy that has not yet received a tick
  // holds its place and inputs instead of being pulled towards default values.
  correctPlayerPos = transform()->position();
  correctPlayerRot = transform()->rotation();
  auto* c = CarController();
  if (!c) return;
  gasInput = c->throttleInput_V;
  brakeInput = c->brakeInput_V;
  steerInput = c->steerInput_V;
  handbrakeInput = c->handbrakeInput_V;
  clutchInput = c->clutchInput_V;
  engineRPM = c->engineRPM;
  gear = c->currentGear;
  direction = c->direction;
  ngear = c->NGearNow;
  if (auto* gearbox = c->Gearbox()) changingGear = gearbox->shiftingNow;
  if (auto* engine = c->Engine()) {
    engineStarting = engine->engineStarting;
    engineRunning = engine->engineRunning;
  }
  if (auto* d = c->Differential()) {
    differentialOutputLeft = d->outputLeft;
    differentialOutputRight = d->outputRight;
  }
  if (auto* lights = c->Lights()) {
    lowBeamHeadLightsOn = lights->lowBeamHeadlights;
    highBeamHeadLightsOn = lights->highBeamHeadlights;
    indicatorsLeft = lights->indicatorsLeft;
    indicatorsRight = lights->indicatorsRight;
    indicatorsAll = lights->indicatorsAll;
  }
}

void LN_NetplaySync::Start() {
  net::NetworkView* view = networkView();
  if (!view) return;
  ObservedView::Observe(*view, *this, net::ViewSynchronization::Unreliable);
}

void LN_NetplaySync::OnNetworkSerialize(net::NetworkStream& stream, const net::NetworkMessageInfo&) {
  // Without a controller nothing is written or read, as Write and Apply use it unchecked.
  if (!CarController()) return;
  if (stream.IsWriting()) {
    Write(stream);
  } else if (!Read(stream)) {
    Warning().Warn("Dropped a car stream whose values are missing, of the wrong type or not finite.");
  }
}

// The order and the types are the format: Read finds each value by its position and accepts only
// the exact type. A value added, removed or moved here needs the same change in the count and
// indices there.
void LN_NetplaySync::Write(net::NetworkStream& s) {
  auto* c = CarController();
  auto* input = c->InputComponent();
  auto* gearbox = c->Gearbox();
  auto* engine = c->Engine();
  auto* d = c->Differential();
  auto* lights = c->Lights();
  auto* body = c->Rigid();
  s.SendNext(c->throttleInput_V);
  s.SendNext(c->brakeInput_V);
  s.SendNext(c->steerInput_V);
  s.SendNext(c->handbrakeInput_V);
  // A missing component sends zero or false instead of skipping its value, which would shift all
  // later positions.
  s.SendNext(input ? input->CurrentInputs().nosInput : 0.0f);
  s.SendNext(c->clutchInput_V);
  s.SendNext(c->engineRPM);
  // The cast fixes the type on the stream, since Read asks for int32_t.
  s.SendNext(static_cast<int32_t>(c->currentGear));
  s.SendNext(gearbox && gearbox->shiftingNow);
  s.SendNext(engine && engine->engineStarting);
  s.SendNext(c->engineRunning());
  s.SendNext(static_cast<int32_t>(c->direction));
  s.SendNext(c->NGearNow);
  s.SendNext(d ? d->outputLeft : 0.0f);
  s.SendNext(d ? d->outputRight : 0.0f);
  s.SendNext(lights && lights->lowBeamHeadlights);
  s.SendNext(lights && lights->highBeamHeadlights);
  s.SendNext(lights && lights->indicatorsLeft);
  s.SendNext(lights && lights->indicatorsRight);
  s.SendNext(lights && lights->indicatorsAll);
  s.SendNext(transform()->position());
  s.SendNext(transform()->rotation());
  s.SendNext(body ? body->velocity() : Vector3::zero());
  s.SendNext(focused);
}

bool LN_NetplaySync::Read(net::NetworkStream& s) {
  // All 24 values are taken into locals first: a tick with a missing or mistyped value changes nothing.
  net::NetworkValue values[24];
  for (auto& v : values) v = s.ReceiveNext();
  float f[7];
  for (std::size_t i = 0; i < 7; ++i) {
    const auto* v = std::get_if<float>(&values[i]);
    if (!v) return false;
    f[i] = *v;
  }
  // A mismatch gives a null pointer here; all of these are tested together before the first field
  // is assigned.
  const auto* g = std::get_if<int32_t>(&values[7]);
  const auto* dir = std::get_if<int32_t>(&values[11]);
  const auto* left = std::get_if<float>(&values[13]);
  const auto* right = std::get_if<float>(&values[14]);
  const auto* pos = std::get_if<Vector3>(&values[20]);
  const auto* rot = std::get_if<Quaternion>(&values[21]);
  const auto* vel = std::get_if<Vector3>(&values[22]);
  // Stream positions of the flags, in sending order. `b` is indexed by place in this list, so b[3]
  // is value 12 (`ngear`) and b[9] is value 23 (`focused`).
  const std::size_t boolIndices[] = {8, 9, 10, 12, 15, 16, 17, 18, 19, 23};
  bool b[10];
  for (std::size_t i = 0; i < 10; ++i) {
    const auto* v = std::get_if<bool>(&values[boolIndices[i]]);
    if (!v) return false;
    b[i] = *v;
  }
  if (!g || !dir || !left || !right || !pos || !rot || !vel) return false;
  // A NaN or infinite value would stay in the copy's body and inputs for good.
  auto finite = [](std::initializer_list<float> vs) {
    return std::all_of(vs.begin(), vs.end(), [](float v) { return std::isfinite(v); });
  };
  // One bad number rejects the whole tick, so the copy goes on with the previous one. Only
  // finiteness is tested here, not range.
  if (!std::all_of(f, f + 7, [](float v) { return std::isfinite(v); }) || !finite({*left, *right}) ||
      !finite({pos->x, pos->y, pos->z, rot->x, rot->y, rot->z, rot->w, vel->x, vel->y, vel->z}))
    return false;
  gasInput = f[0];
  brakeInput = f[1];
  steerInput = f[2];
  handbrakeInput = f[3];
  boostInput = f[4];
  clutchInput = f[5];
  engineRPM = f[6];
  gear = *g;
  changingGear = b[0];
  engineStarting = b[1];
  engineRunning = b[2];
  direction = *dir;
  ngear = b[3];
  differentialOutputLeft = *left;
  differentialOutputRight = *right;
  lowBeamHeadLightsOn = b[4];
  highBeamHeadLightsOn = b[5];
  indicatorsLeft = b[6];
  indicatorsRight = b[7];
  indicatorsAll = b[8];
  correctPlayerPos = *pos;
  correctPlayerRot = *rot;
  currentVelocity = *vel;
  focused = b[9];
  // This is the receiver's own clock at arrival, not a time from the sender, so the prediction
  // starts from zero with each accepted tick and does not include the time spent in transit.
  updateTime = engine::Time::time();
  return true;
}

Vector3 LN_NetplaySync::PredictedPosition(float now) const {
  if (!focused) return correctPlayerPos;
  // A stalled stream would otherwise push the copy ever farther ahead, then snap it back.
  float elapsed = std::clamp(now - updateTime, 0.0f, MaxPrediction);
  return correctPlayerPos + currentVelocity * elapsed;
}

void LN_NetplaySync::FixedUpdate() {
  auto* c = CarController();
  if (!net::NetworkClient::IsConnectedAndReady() || !c) return;
  net::NetworkView* view = networkView();
  isMine = view && view->IsMine();
  if (view && view->ownershipTransfer == net::OwnershipOption::Fixed) {
    // Both true and false are written on each step, so the overrides follow the current ownership.
    // With any other ownership option these flags are left as they are.
    bool remote = !isMine;
    c->externalControl = remote;
    if (auto* input = c->InputComponent()) input->overridePlayerInputs = input->overrideExternalInputs = remote;
    if (auto* engine = c->Engine()) engine->overrideEngineRPM = remote;
    if (auto* clutch = c->Clutch()) clutch->overrideClutch = remote;
    if (auto* gearbox = c->Gearbox()) gearbox->overrideGear = remote;
    if (auto* d = c->Differential()) d->overrideDifferential = remote;
  }
  // The owner's car is driven by its own simulation; following the stored targets would pull it
  // back to an old place.
  if (isMine) return;
  Follow(engine::Time::fixedDeltaTime());
  Apply();
}

void LN_NetplaySync::Follow(float dt) {
  Vector3 position = transform()->position();
  Quaternion rotation = transform()->rotation();
  // A step of 0.02 s closes a tenth of the remaining gap. The clamp keeps a long step from
  // overshooting the target.
  float f = std::clamp(dt * 5, 0.0f, 1.0f);
  // The distance is measured to the received position, not the predicted one, so prediction alone
  // cannot trigger a jump.
  if (Vector3::Distance(position, correctPlayerPos) < PlaceDistance) {
    position = position + (PredictedPosition(engine::Time::time()) - position) * f;
    rotation = Quaternion::Lerp(rotation, correctPlayerRot, dt * 5);
  } else {
    position = correctPlayerPos;
    rotation = correctPlayerRot;
  }
  transform()->SetPositionAndRotation(position, rotation);
  // Velocity is blended even when the position was just placed outright. Without it the body would
  // keep moving at its old speed between steps and work against the approach.
  if (auto* body = CarController()->Rigid()) body->SetVelocity(body->velocity() + (currentVelocity - body->velocity()) * f);
}

// Runs after Follow on every step, not only when a tick arrives, so that the inputs and outputs
// hold between arrivals. Components the car lacks are skipped.
void LN_NetplaySync::Apply() {
  auto* c = CarController();
  if (auto* input = c->InputComponent()) {
    engine::vehicle::DriverInputs inputs;
    inputs.throttleInput = gasInput;
    inputs.brakeInput = brakeInput;
    inputs.steerInput = steerInput;
    inputs.handbrakeInput = handbrakeInput;
    inputs.clutchInput = clutchInput;
    inputs.nosInput = boostInput;
    input->OverrideInputs(inputs);
  }
  if (auto* engine = c->Engine()) {
    engine->engineStarting = engineStarting;
    engine->engineRunning = engineRunning;
    engine->OverrideRPM(engineRPM);
  }
  if (auto* clutch = c->Clutch()) clutch->OverrideInput(clutchInput);
  if (auto* gearbox = c->Gearbox()) {
    // Any direction other than 1 is passed as true.
    gearbox->OverrideGear(gear, direction != 1, ngear);
    gearbox->shiftingNow = changingGear;
  }
  if (auto* d = c->Differential()) d->OverrideOutputs(differentialOutputLeft, differentialOutputRight);
  c->direction = direction;
  if (auto* lights = c->Lights()) {
    lights->lowBeamHeadlights = lowBeamHeadLightsOn;
    lights->highBeamHeadlights = highBeamHeadLightsOn;
    lights->indicatorsLeft = indicatorsLeft;
    lights->indicatorsRight = indicatorsRight;
    lights->indicatorsAll = indicatorsAll;
  }
}
