/*
 * Holds the player's camera tuning and moves it between the preferences, its own fields and the
 * live camera components. One table ties each preference key to a field and a default, so loading,
 * saving and resetting are loops over the same entries. Awake publishes the instance, loads the
 * fields and then applies them. Later edits change the fields first and need SaveParams and
 * ApplyParams called separately.
 */
#include "camera/Kinemo_CameraSettings.h"

#include "camera/Kinemo_Camera.h"
#include "camera/Kinemo_CameraBlur.h"
#include "camera/Kinemo_CameraShake.h"
#include "engine/core/Reset.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Mathf.h"

namespace {

// Taken over by whichever settings object ran Awake last; the reset callback below empties it.
engine::Ref<Kinemo_CameraSettings> instance;
const bool instanceReset = engine::OnReset([] { instance = {}; });

// The member pointer lets one loop reach a different field per entry. A new setting needs an entry
// in the table to be loaded, saved and reset, and a line in ApplyParams to take effect.
struct Entry {
  const char* key;
  float Kinemo_CameraSettings::*field;
  float def;
};

// In the order they are saved.
constexpr Entry kEntries[] = {
    {Kinemo_CameraSettings::HeightKey, &Kinemo_CameraSettings::Height, Kinemo_CameraSettings::DefaultHeight},
    {Kinemo_CameraSettings::DistanceKey, &Kinemo_CameraSettings::Distance, Kinemo_CameraSettings::DefaultDistance},
    {Kinemo_CameraSettings::PitchKey, &Kinemo_CameraSettings::Pitch, Kinemo_CameraSettings::DefaultPitch},
    {Kinemo_CameraSettings::DinamicsKey, &Kinemo_CameraSettings::Dinamics, Kinemo_CameraSettings::DefaultDinamics},
    {Kinemo_CameraSettings::RotationKey, &Kinemo_CameraSettings::Rotation, Kinemo_CameraSettings::DefaultRotation},
    {Kinemo_CameraSettings::ShakeKey, &Kinemo_CameraSettings::Shake, Kinemo_CameraSettings::DefaultShake},
    {Kinemo_CameraSettings::FovMinKey, &Kinemo_CameraSettings::FovMin, Kinemo_CameraSettings::DefaultFovMin},
    {Kinemo_CameraSettings::BlurKey, &Kinemo_CameraSettings::Blur, Kinemo_CameraSettings::DefaultBlur},
    {Kinemo_CameraSettings::HeightFpsKey, &Kinemo_CameraSettings::HeightFps, Kinemo_CameraSettings::DefaultHeightFps},
    {Kinemo_CameraSettings::DistanceFpsKey, &Kinemo_CameraSettings::DistanceFps,
     Kinemo_CameraSettings::DefaultDistanceFps},
    {Kinemo_CameraSettings::DinamicsFpsKey, &Kinemo_CameraSettings::DinamicsFps,
     Kinemo_CameraSettings::DefaultDinamicsFps},
    {Kinemo_CameraSettings::ShakeFpsKey, &Kinemo_CameraSettings::ShakeFps, Kinemo_CameraSettings::DefaultShakeFps},
    {Kinemo_CameraSettings::FovFpsKey, &Kinemo_CameraSettings::FovFps, Kinemo_CameraSettings::DefaultFovFps},
};

}  // namespace

Kinemo_CameraSettings* Kinemo_CameraSettings::Instance() { return instance.get(); }

void Kinemo_CameraSettings::Awake() {
  instance = engine::Ref<Kinemo_CameraSettings>(this);
  GetParams();
  ApplyParams();
}

// Stays 25 degrees above the minimum within 0 to 160: 65 gives 90, while 140 would give 165 and is
// held at 160.
float Kinemo_CameraSettings::FovMax() const { return engine::Mathf::Clamp(FovMin + 25, 0.0f, 160.0f); }

float Kinemo_CameraSettings::FovMaxFps() const { return engine::Mathf::Clamp(FovFps + 25, 0.0f, 160.0f); }

void Kinemo_CameraSettings::GetParams() {
  // The field's present value is the fallback, so on first load a missing key leaves the default
  // from the header.
  for (const Entry& e : kEntries) this->*e.field = engine::PlayerPrefs::GetFloat(e.key, this->*e.field);
}

void Kinemo_CameraSettings::SaveParams() {
  for (const Entry& e : kEntries) engine::PlayerPrefs::SetFloat(e.key, this->*e.field);
}

void Kinemo_CameraSettings::ResetValues() {
  for (const Entry& e : kEntries) this->*e.field = e.def;
}

// Each target is optional and skipped when unset. The chase and hood views get separate shake
// multipliers, while the blur has a single one for both.
void Kinemo_CameraSettings::ApplyParams() {
  if (camera) {
    camera->TPSHeightCorrection = Height;
    camera->TPSDistanceCorrection = Distance;
    camera->TPSPitch = Pitch;
    camera->dinamicsMultiplier = Dinamics;
    camera->TPSRotationDamping = Rotation;
    camera->TPSMinimumFOV = FovMin;
    camera->TPSMaximumFOV = FovMax();
    camera->HeightFps = HeightFps;
    camera->DistanceFps = DistanceFps;
    camera->DinamicsFps = DinamicsFps;
    camera->FovFps = FovFps;
  }
  if (cameraShake) {
    cameraShake->multiplier = Shake;
    cameraShake->multiplierFps = ShakeFps;
  }
  if (cameraBlur) cameraBlur->multiplier = Blur;
}
