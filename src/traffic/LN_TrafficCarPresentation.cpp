// What the traffic car shows each frame: level of detail, lights, wheels and engine pitch.
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "traffic/LN_LightDummy.h"
#include "traffic/LN_TrafficCar.h"
#include "traffic/LN_TrafficPooling.h"

using engine::Mathf;
using engine::Vector3;

namespace {

// A little beyond the source's maxDistance of 25, so the source is switched off only outside its
// range.
constexpr float kSoundDistance = 27;
// With a 60 degree view the size is about 1.3 / distance, so this limit falls near 87 m, the
// wheels' near 93 m and the lights' near 130 m.
constexpr float kInterpolationScreenSize = 0.015f;
constexpr float kLightsScreenSize = 0.01f;
constexpr float kWheelsScreenSize = 0.014f;

// Touches the lights only when the value changes; last carries the value from frame to frame.
void Write(const std::vector<engine::Ref<LN_LightDummy>>& lights, float value, float& last) {
  if (value == last) return;
  last = value;
  for (auto& light : lights)
    if (light) light->intensity = value;
}

}  // namespace

void LN_TrafficCar::BuildEngineSound() {
  auto* source = gameObject()->AddComponent<engine::audio::AudioSource>();
  if (!source) return;
  source->SetName("Engine Sound");
  source->minDistance = 2;
  source->maxDistance = 25;
  source->volume = volume;
  source->clip = engineSound;
  source->loop = true;
  source->outputAudioMixerGroup = audioMixer;
  source->pitch = soundPitch;
  source->dopplerLevel = 1;
  source->spatialBlend = 1;
  source->Play();
  engineSoundSource = source;
}

// Goes through the pool, whose cached camera spares each car a scene search.
engine::render::Camera* LN_TrafficCar::MainCamera() {
  LN_TrafficPooling* pool = TrafficPooling();
  return pool ? pool->MainCamera() : engine::render::Camera::main();
}

// Distance and screen size come first because the sound, interpolation, lights and wheels below
// depend on them. Without a camera the previous values stay in force.
void LN_TrafficCar::Update() {
  float dt = engine::Time::deltaTime();
  engine::Transform* t = transform();
  Vector3 pos = t->position();
  if (engine::render::Camera* camera = MainCamera()) {
    distanceToCamera = Vector3::Distance(camera->transform()->position(), pos);
    float tanHalf = std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
    // A zero distance or view angle would divide by zero; 100 stands for full detail instead.
    relativeScreenSize = distanceToCamera > 0 && tanHalf > 0 ? 1.5f / (distanceToCamera * 2 * tanHalf) : 100;
  }
  bool near = distanceToCamera < kSoundDistance;
  if (auto* source = engineSoundSource.get(); source && source->enabled() != near) source->SetEnabled(near);
  if (engine::Rigidbody* body = rigid_.get()) {
    int interpolation = relativeScreenSize < kInterpolationScreenSize ? 0 : 1;
    if (interpolation != wasInterpolation) {
      wasInterpolation = interpolation;
      body->SetInterpolation(interpolation ? engine::RigidbodyInterpolation::Interpolate
                                           : engine::RigidbodyInterpolation::None);
    }
  }

  spawnProtection = std::min(spawnProtection + dt, 10000.0f);
  // Distance covered in this frame, not metres per second: after moving 0.5 m forward the old
  // position lies at local z -0.5, giving 0.5. The wheels, the pitch and the brake threshold all
  // use this unit.
  speed = -t->InverseTransformPoint(prevPos).z;
  // A negative boostEndsAt_ means that no boost is running.
  if (boostEndsAt_ >= 0 && engine::Time::time() >= boostEndsAt_) SpeedDown();
  if (laneCheckPeriod_ > 0 && engine::Time::time() >= nextLaneCheck_) {
    // Missed checks do not pile up. With a period of 1, a check due at 10 but run at 13.4 sets
    // max(11, 13.4) = 13.4, so one more follows in the next frame and then the rhythm resumes.
    nextLaneCheck_ = std::max(nextLaneCheck_ + laneCheckPeriod_, engine::Time::time());
    ChangeLines();
  }

  UpdateLights(dt);
  if (relativeScreenSize >= kWheelsScreenSize) {
    // Distance over circumference gives the turn: 0.5 m on a 0.35 m wheel is about 82 degrees.
    wheelRotation = Mathf::Repeat(wheelRotation + speed / (2 * Mathf::PI * wheelRadius) * 360, 360);
    // The first two models must be the steered wheels.
    for (size_t i = 0; i < wheelModels.size(); ++i)
      if (engine::Transform* wheel = wheelModels[i].get())
        wheel->SetLocalEulerAngles({wheelRotation, i < 2 ? steeringAngleY : 0.0f, 0});
  }
  if (near) {
    if (auto* source = engineSoundSource.get()) {
      float target = Mathf::Clamp(soundPitch + Mathf::Clamp(0.5f * (speed - wasSpeed), -0.4f, 0.4f), 0.75f, 1.5f);
      // Closes part of the gap each frame, 16 % at 0.02 s; the clamp stops it from overshooting in
      // frames longer than 0.125 s.
      source->pitch += (target - source->pitch) * Mathf::Clamp01(8 * dt);
    }
  }
  // Updated after the lights and the pitch, which both compare it with the new speed.
  wasSpeed = speed;
  prevPos = pos;
}

void LN_TrafficCar::UpdateLights(float dt) {
  // Advances even when the lights are too small to draw, so the blinking keeps its beat.
  signalTimer = Mathf::Repeat(signalTimer + dt, 1);
  if (relativeScreenSize < kLightsScreenSize) return;
  float blink = signalTimer < 0.5f ? 1.0f : 0.0f;
  bool right = signalsOn == SignalsOn::Right || signalsOn == SignalsOn::All;
  bool left = signalsOn == SignalsOn::Left || signalsOn == SignalsOn::All;
  float rightValue = right ? blink : 0, leftValue = left ? blink : 0;
  if (rightValue != signalIntensityRight || leftValue != signalIntensityLeft) {
    signalIntensityRight = rightValue;
    signalIntensityLeft = leftValue;
    // Lights beyond the end of isRightSignal count as left ones.
    for (size_t i = 0; i < signalLights.size(); ++i)
      if (LN_LightDummy* light = signalLights[i].get())
        light->intensity = i < isRightSignal.size() && isRightSignal[i] ? rightValue : leftValue;
  }
  Write(headLights, headlightsOn ? 90.0f : 0.0f, headLightsIntensity);
  // A drop of more than 0.15 within one frame lights the brakes fully; otherwise they glow at 0.6
  // with the headlights on.
  float brake = wasSpeed - speed > 0.15f ? 1.0f : headlightsOn ? 0.6f : 0.0f;
  Write(brakeLights, brake, brakeIntensity);
}
