/*
 * Holds a car's wheel geometry and hands it to WheelsTuner in one SetParams call. The default is
 * taken lazily: whichever of Apply, GetJson, GetHolder or Set comes first puts it in place, unless
 * SetHolder has already stored a value.
 */
#include "tuning/WheelbaseTuner.h"

#include "engine/core/GameObject.h"
#include "engine/data/JsonUtility.h"
#include "tuning/HolderJson.h"
#include "tuning/WheelsTuner.h"

void WheelbaseTuner::Initialize() {
  if (!_initialized) Apply();
}

void WheelbaseTuner::SetHolder(const WheelbaseHolder& value) {
  _holder = value;
  _initialized = true;
}

engine::vehicle::VehicleController* WheelbaseTuner::Controller() {
  if (!_controller) _controller = GetComponentInParent<engine::vehicle::VehicleController>(true);
  return _controller.get();
}

void WheelbaseTuner::Apply(float fCamber, float rCamber, float fDistance, float rDistance, float fOffset,
                           float rOffset, float fScaleX, float rScaleX, float fRadius, float rRadius) {
  Apply(WheelbaseHolder(fCamber, rCamber, fDistance, rDistance, fOffset, rOffset, fScaleX, rScaleX, fRadius, rRadius));
}

void WheelbaseTuner::Apply(const WheelbaseHolder& newHolder) {
  SetHolder(newHolder);
  Apply();
}

void WheelbaseTuner::Apply() {
  if (!_initialized) SetHolder(defaultValue);
  const WheelbaseHolder& h = _holder;
  if (wheelsTuner) wheelsTuner->SetParams(h.fWid, h.rWid, h.fRad, h.rRad, h.fCamb, h.rCamb, h.fDist, h.rDist, h.fOfs, h.rOfs);
}

std::string WheelbaseTuner::GetJson() {
  Initialize();
  return engine::JsonUtility::ToJson(_holder);
}

std::any WheelbaseTuner::GetHolder() {
  Initialize();
  return _holder;
}

void WheelbaseTuner::Set(const WheelbaseHolder& value) {
  Initialize();
  // Skips the wheel update for an unchanged value. Initialize has run by now, so a value equal to
  // the default has still been shown once.
  if (value == _holder) return;
  Apply(value);
}

void WheelbaseTuner::SetFromJson(std::string_view json) {
  if (auto parsed = ParseHolder<WheelbaseHolder>(json, Name())) Set(*parsed);
}

void WheelbaseTuner::SetFromPeerJson(std::string_view json) {
  auto parsed = ParseHolder<WheelbaseHolder>(json, Name());
  if (!parsed) return;
  // The held value is the fallback for non-finite input, so it must be the real default by now. A
  // peer's fCamb of 20 ends as 12 with the initial maxValue.
  Initialize();
  Set(parsed->Clamped(minValue, maxValue, _holder));
}
