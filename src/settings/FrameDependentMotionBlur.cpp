/*
 * Scales motion blur strength against the measured frame time. Start looks up the blur effect in
 * the volume profile, and Update then copies the shared Enabled flag to it and recomputes the
 * intensity. A kept slot, claimed in Awake and released in OnDestroy, provides the instance.
 */
#include "settings/FrameDependentMotionBlur.h"

#include "engine/core/Debug.h"
#include "engine/core/KeptSlot.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/render/MotionBlur.h"
#include "engine/render/Volume.h"

bool FrameDependentMotionBlur::Enabled = false;

namespace {
const bool registered = engine::OnReset([] { FrameDependentMotionBlur::Enabled = false; });
}

FrameDependentMotionBlur* FrameDependentMotionBlur::Instance() {
  return engine::KeptSlot<FrameDependentMotionBlur>::Current();
}

void FrameDependentMotionBlur::Awake() { engine::KeptSlot<FrameDependentMotionBlur>::Claim(this); }

void FrameDependentMotionBlur::OnDestroy() { engine::KeptSlot<FrameDependentMotionBlur>::Release(this); }

void FrameDependentMotionBlur::Start() {
  motionBlur_ = volumeProfile ? volumeProfile->TryGet<engine::render::MotionBlur>() : nullptr;
  if (!motionBlur_) {
    engine::Debug::LogWarning("Can't find motion blur in this profile.");
    SetEnabled(false);
  }
}

void FrameDependentMotionBlur::Update() {
  if (!motionBlur_) return;
  // Written before the early return, so clearing the flag also switches the effect off.
  motionBlur_->active = Enabled;
  if (!Enabled) return;
  float frameTime = engine::Time::smoothDeltaTime();
  // No frame measured yet: leave the last strength.
  if (!(frameTime > 0) || targetFrameRate <= 0) return;
  // With a target of 60 frames per second and a blur of 0.2, a frame of 1/30 s gives 0.1 and one
  // of 1/120 s gives 0.4.
  motionBlur_->intensity.value = targetMotionBlur * (1.0f / static_cast<float>(targetFrameRate)) / frameTime;
}
