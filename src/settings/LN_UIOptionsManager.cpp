/*
 * Connects the options screen's toggles and sliders to encrypted preferences and the engine.
 * Enabling the screen loads the stored values into the widgets without raising their events. The
 * setters go the other way: they store the new value, apply controller and quality changes at
 * once, and raise OnOptionsChanged so that listeners can react. One instance is reachable through
 * a shared slot, filled by Awake or by a search on demand.
 */
#include "settings/LN_UIOptionsManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/render/QualitySettings.h"
#include "race/LN_GamePlayHandler.h"
#include "settings/MobileControllerSwitch.h"
#include "settings/SettingsManager.h"
#include "vehicle/Kinemo_Settings.h"

using engine::EncryptedPrefs;
using engine::vehicle::MobileController;

engine::StaticEvent<> LN_UIOptionsManager::OnOptionsChanged;

namespace {

engine::Ref<LN_UIOptionsManager>& Slot() {
  static engine::Ref<LN_UIOptionsManager> slot;
  return slot;
}

const bool registered = engine::OnReset([] { Slot().reset(); });

void SetOn(const engine::Ref<engine::Toggle>& toggle, bool on) {
  // Without notification: the toggles' own events lead back here.
  if (toggle) toggle->SetIsOnWithoutNotify(on);
}

}  // namespace

LN_UIOptionsManager* LN_UIOptionsManager::Instance() {
  // Searches only while the slot is empty, so a call made before this component's Awake can still
  // find it.
  if (!Slot()) Slot() = engine::Ref<LN_UIOptionsManager>(engine::FindObjectOfType<LN_UIOptionsManager>());
  return Slot().get();
}

void LN_UIOptionsManager::Awake() {
  // The first instance to wake keeps the slot; later ones leave it alone.
  if (!Slot()) Slot() = engine::Ref<LN_UIOptionsManager>(this);
}

void LN_UIOptionsManager::OnDestroy() {
  // Only the instance holding the slot clears it, so destroying another one does not drop the
  // current reference.
  if (Slot().get() == this) Slot().reset();
}

void LN_UIOptionsManager::OnEnable() {
  // The toggles are filled in only when all three exist and mobile control is on; otherwise they
  // stay as they are.
  if (touch && tilt && joystick && Kinemo_Settings::Instance()->mobileControllerEnabled()) {
    // These numbers are the ones SetControllerType stores, so both places must change together.
    switch (EncryptedPrefs::GetInt("ControllerType", 0)) {
      case 0: ShowController(touch.get()); break;
      case 1: ShowController(tilt.get()); break;
      case 3: ShowController(joystick.get()); break;
      default: break;  // The steering wheel has no toggle here.
    }
  }
  ShowLevel(engine::render::QualitySettings::GetQualityLevel());
  if (masterVolume) masterVolume->SetValueWithoutNotify(EncryptedPrefs::GetFloat("MasterVolume", 1.0f));
  if (musicVolume)
    musicVolume->SetValueWithoutNotify(EncryptedPrefs::GetFloat(LN_GamePlayHandler::MusicVolumeKey, 0.35f));
}

// Turns on the toggle passed in and turns the others off, which keeps the choice exclusive without
// relying on a toggle group.
void LN_UIOptionsManager::ShowController(engine::Toggle* on) {
  SetOn(touch, touch.get() == on);
  SetOn(tilt, tilt.get() == on);
  SetOn(joystick, joystick.get() == on);
}

// A level above 2 leaves all three toggles off.
void LN_UIOptionsManager::ShowLevel(int level) {
  SetOn(low, level == 0);
  SetOn(med, level == 1);
  SetOn(high, level == 2);
}

void LN_UIOptionsManager::SetControllerType(engine::Toggle* toggle) {
  if (!toggle) return;
  if (toggle->isOn()) {
    toggle->SetIsOnWithoutNotify(false);
    return;
  }
  // The choice is made by the toggle object's name, so renaming that object in the scene breaks
  // the link. An unknown name stores nothing, yet the change event is still raised.
  const std::string& name = toggle->gameObject()->name();
  if (name == "Touchscreen") {
    EncryptedPrefs::SetInt("ControllerType", 0);
    MobileControllerSwitch::Use(MobileController::TouchScreen);
    ShowController(touch.get());
  } else if (name == "Accelerometer") {
    EncryptedPrefs::SetInt("ControllerType", 1);
    MobileControllerSwitch::Use(MobileController::Gyro);
    ShowController(tilt.get());
  } else if (name == "SteeringWheel") {
    EncryptedPrefs::SetInt("ControllerType", 2);
    // The wheel has no toggle to light, so the display is left alone here.
    MobileControllerSwitch::Use(MobileController::SteeringWheel);
  } else if (name == "Joystick") {
    EncryptedPrefs::SetInt("ControllerType", 3);
    MobileControllerSwitch::Use(MobileController::Joystick);
    ShowController(joystick.get());
  }
  OnOptionsChanged.Raise();
}

void LN_UIOptionsManager::SetMasterVolume(engine::Slider* slider) {
  // A null slider stores nothing, but listeners are still told.
  if (slider) EncryptedPrefs::SetFloat("MasterVolume", slider->value());
  OnOptionsChanged.Raise();
}

void LN_UIOptionsManager::SetMusicVolume(engine::Slider* slider) {
  if (slider) EncryptedPrefs::SetFloat(LN_GamePlayHandler::MusicVolumeKey, slider->value());
  OnOptionsChanged.Raise();
}

void LN_UIOptionsManager::SetQuality(int level) {
  ShowLevel(level);
  engine::render::QualitySettings::SetQualityLevel(level);
  EncryptedPrefs::SetInt("PellanGraphicsQuality", level);
  // The level is stored under two keys, and both must be written together to stay equal. The
  // second is the key SettingsManager declares.
  EncryptedPrefs::SetInt(SettingsManager::QualityKey, level);
  OnOptionsChanged.Raise();
}

void LN_UIOptionsManager::OnUpdate() { OnOptionsChanged.Raise(); }

void LN_UIOptionsManager::QuitGame() { engine::Application::Quit(); }
