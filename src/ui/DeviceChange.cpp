/*
 * Polls the screen each frame and raises static events when its size or orientation differs from
 * the stored values, which Awake fills so that startup itself raises nothing.
 */
#include "ui/DeviceChange.h"

#include "engine/core/KeptSlot.h"

using engine::Screen;

engine::StaticEvent<engine::Vector2> DeviceChange::OnResolutionChange;
engine::StaticEvent<engine::ScreenOrientation> DeviceChange::OnOrientationChange;

DeviceChange* DeviceChange::Instance() { return engine::KeptSlot<DeviceChange>::Current(); }

void DeviceChange::Awake() {
  if (!engine::KeptSlot<DeviceChange>::Claim(this)) return;
  _resolution = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  _orientation = Screen::orientation();
}

void DeviceChange::OnDestroy() { engine::KeptSlot<DeviceChange>::Release(this); }

void DeviceChange::Update() {
  // An instance that does not hold the slot stays silent, so one change is not announced twice.
  if (Instance() != this) return;
  const engine::Vector2 size{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  if (size.x != _resolution.x || size.y != _resolution.y) {
    // Stored before raising, so listeners run with the change already recorded.
    _resolution = size;
    OnResolutionChange.Raise(size);
  }
  if (Screen::orientation() != _orientation) {
    _orientation = Screen::orientation();
    OnOrientationChange.Raise(_orientation);
  }
}
