/*
 * Loads the settings asset once and serves it, along with the selected preset and its steering
 * rate. Instance fills a cache on its first call and returns a pointer into it, so changes made
 * through that pointer are seen by later callers. A reset empties the cache and restores the
 * sensitivity, and the next Instance call loads again. The two Fields templates pair stored names
 * with members for the visitor that walks them.
 */
#include "vehicle/Kinemo_Settings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/LogCategory.h"
#include "engine/core/Reset.h"
#include "engine/data/Resources.h"
#include "engine/math/AnimationCurve.h"

// One value shared by all presets, not part of the stored fields. At 1.5 a preset's
// inputSensitivity of 6 acts as 9 and its inputGravity of 9 as 13.5.
float Kinemo_Settings::BehaviorType::sensitivityMultiplier = 1;

namespace {

constexpr engine::LogCategory kLog{"Kinemo_Settings"};

// A static inside the function is built on first use, so the cache is ready even if another file's
// start-up code asks for the settings.
std::optional<Kinemo_Settings>& Cached() {
  static std::optional<Kinemo_Settings> settings;
  return settings;
}

// Initialising this constant registers the hook at start-up. Emptying the cache destroys the
// settings object, so pointers from Instance or SelectedBehaviorType must not be kept across a
// reset.
const bool registered = engine::OnReset([] {
  Cached().reset();
  Kinemo_Settings::BehaviorType::sensitivityMultiplier = 1;
});

}  // namespace

// Each quoted name is the key a visitor sees, so renaming a member must leave its string alone if
// stored data is to match. A new member needs its own line here, or visitors pass it by. The body
// lives in this file, so the template can be instantiated implicitly only from here.
template <class V>
void Kinemo_Settings::BehaviorType::Fields(V& v) {
  v("behaviorName", behaviorName);
  v("ABS", ABS);
  v("ESP", ESP);
  v("TCS", TCS);
  v("fullCenterHelper", fullCenterHelper);
  v("steeringHelper", steeringHelper);
  v("tractionHelper", tractionHelper);
  v("angularDragHelper", angularDragHelper);
  v("driftMode", driftMode);
  v("driftTorqueForce", driftTorqueForce);
  v("driftForwardForce", driftForwardForce);
  v("driftSidewaysForce", driftSidewaysForce);
  v("driftAngleLimiter", driftAngleLimiter);
  v("driftAngleLimit", driftAngleLimit);
  v("driftAngleCorrectionFactor", driftAngleCorrectionFactor);
  v("steeringCurvePower", steeringCurvePower);
  v("steeringCurve", steeringCurve);
  v("steeringSensitivity", steeringSensitivity);
  v("sharpnessPower", sharpnessPower);
  v("inputSensitivity", inputSensitivity);
  v("inputGravity", inputGravity);
  v("counterSteering", counterSteering);
  v("limitSteering", limitSteering);
  v("buttonInputSensitivity", buttonInputSensitivity);
  v("buttonInputGravity", buttonInputGravity);
  v("differentialType", differentialType);
  v("counterSteeringMinimum", counterSteeringMinimum);
  v("counterSteeringMaximum", counterSteeringMaximum);
  v("steeringSpeedMinimum", steeringSpeedMinimum);
  v("steeringSpeedMaximum", steeringSpeedMaximum);
  v("steeringHelperStrengthMinimum", steeringHelperStrengthMinimum);
  v("steeringHelperStrengthMaximum", steeringHelperStrengthMaximum);
  v("tractionHelperStrengthMinimum", tractionHelperStrengthMinimum);
  v("tractionHelperStrengthMaximum", tractionHelperStrengthMaximum);
  v("angularDrag", angularDrag);
  v("angularDragHelperMinimum", angularDragHelperMinimum);
  v("angularDragHelperMaximum", angularDragHelperMaximum);
  v("antiRollMinimum", antiRollMinimum);
  v("gearShiftingThreshold", gearShiftingThreshold);
  v("gearShiftingDelayMinimum", gearShiftingDelayMinimum);
  v("gearShiftingDelayMaximum", gearShiftingDelayMaximum);
  v("forwardExtremumSlip_F", forwardExtremumSlip_F);
  v("forwardExtremumValue_F", forwardExtremumValue_F);
  v("forwardAsymptoteSlip_F", forwardAsymptoteSlip_F);
  v("forwardAsymptoteValue_F", forwardAsymptoteValue_F);
  v("forwardExtremumSlip_R", forwardExtremumSlip_R);
  v("forwardExtremumValue_R", forwardExtremumValue_R);
  v("forwardAsymptoteSlip_R", forwardAsymptoteSlip_R);
  v("forwardAsymptoteValue_R", forwardAsymptoteValue_R);
  v("sidewaysExtremumSlip_F", sidewaysExtremumSlip_F);
  v("sidewaysExtremumValue_F", sidewaysExtremumValue_F);
  v("sidewaysAsymptoteSlip_F", sidewaysAsymptoteSlip_F);
  v("sidewaysAsymptoteValue_F", sidewaysAsymptoteValue_F);
  v("sidewaysExtremumSlip_R", sidewaysExtremumSlip_R);
  v("sidewaysExtremumValue_R", sidewaysExtremumValue_R);
  v("sidewaysAsymptoteSlip_R", sidewaysAsymptoteSlip_R);
  v("sidewaysAsymptoteValue_R", sidewaysAsymptoteValue_R);
}

// Follows the same rule as the preset's list: one line per member, keyed by the quoted name. The
// presets go to the visitor as a whole vector under a single key.
template <class V>
void Kinemo_Settings::Fields(V& v) {
  v("multithreading", multithreading);
  v("behaviorSelectedIndex", behaviorSelectedIndex);
  v("overrideFPS", overrideFPS);
  v("overrideFixedTimeStep", overrideFixedTimeStep);
  v("fixedTimeStep", fixedTimeStep);
  v("overrideAutoSyncTransforms", overrideAutoSyncTransforms);
  v("autoSyncTransforms", autoSyncTransforms);
  v("maxAngularVelocity", maxAngularVelocity);
  v("maxFPS", maxFPS);
  v("overrideBehavior", overrideBehavior);
  v("behaviorTypes", behaviorTypes);
  v("useFixedWheelColliders", useFixedWheelColliders);
  v("autoReset", autoReset);
  v("useTelemetry", useTelemetry);
  v("useInputDebugger", useInputDebugger);
  v("useNewInputSystem", useNewInputSystem);
  v("autoSaveLoadInputRebind", autoSaveLoadInputRebind);
  v("transmissionType", transmissionType);
  v("mobileController", mobileController);
  v("gyroSensitivity", gyroSensitivity);
  v("setLayers", setLayers);
  v("KinemoLayer", KinemoLayer);
  v("KinemoWheelColliderLayer", KinemoWheelColliderLayer);
  v("KinemoDetachablePartLayer", KinemoDetachablePartLayer);
  v("KinemoPropLayer", KinemoPropLayer);
  v("useHeadLightsAsVertexLights", useHeadLightsAsVertexLights);
  v("useBrakeLightsAsVertexLights", useBrakeLightsAsVertexLights);
  v("useReverseLightsAsVertexLights", useReverseLightsAsVertexLights);
  v("useIndicatorLightsAsVertexLights", useIndicatorLightsAsVertexLights);
  v("useOtherLightsAsVertexLights", useOtherLightsAsVertexLights);
}

float Kinemo_Settings::BehaviorType::GetSharpnessMultiplier(float carSpeed) const {
  // The asset gives the keys without tangents: they take the curve's default, flat ones. Asked
  // every frame: the curve is built again only when the keys differ from the last ones.
  thread_local std::vector<CurveKey> builtFrom;
  // Both statics exist once per thread, so threads need no lock. All presets on a thread share
  // them, so asking presets with different keys in turn rebuilds the curve each time.
  thread_local engine::AnimationCurve curve;
  // The sizes are compared first because the three-iterator std::equal would read past the end of
  // a shorter steeringCurve. Times and values must match exactly.
  bool same = builtFrom.size() == steeringCurve.size() &&
              std::equal(builtFrom.begin(), builtFrom.end(), steeringCurve.begin(),
                         [](const CurveKey& a, const CurveKey& b) { return a.time == b.time && a.value == b.value; });
  if (!same) {
    std::vector<engine::Keyframe> keys;
    for (const CurveKey& key : steeringCurve) keys.emplace_back(key.time, key.value);
    curve = engine::AnimationCurve(std::move(keys));
    // Remembered only after the rebuild, so the next call compares with the keys the curve really
    // holds.
    builtFrom = steeringCurve;
  }
  // With the default keys and an exponent of 2 x 0.5 = 1, speed 0 gives 1 / 40 = 0.025, speed 100
  // gives 1 / 11, about 0.09, and speed 200 gives 1 / 5 = 0.2: the smaller the angle, the higher
  // the result.
  float angle = curve.Evaluate(carSpeed);
  // A curve that reaches 0 would ask for an infinite rate: keep the steering still instead.
  if (!(angle > 0)) return 0;
  return std::pow(1.0f / angle, steeringCurvePower * sharpnessPower);
}

Kinemo_Settings* Kinemo_Settings::Instance() {
  // Taken by reference, because the code below fills the cache itself.
  auto& cached = Cached();
  if (cached) return &*cached;
  if (auto loaded = engine::Resources::Load<Kinemo_Settings>("Kinemo_Settings")) {
    cached = *loaded;
  } else {
    kLog.Error("No settings asset in the resources; using the defaults.");
    // The cache is filled on failure too, so later calls neither load nor log again. With the
    // default index 0 and overrideBehavior on, SelectedBehaviorType then returns the single preset
    // added here.
    cached.emplace();
    // Without a preset the controls would have no steering speeds.
    cached->behaviorTypes.emplace_back();
  }
  return &*cached;
}

// Callers must expect nullptr: with three presets the indexes 0 to 2 are valid, and -1 or 3 gives
// none. The pointer leads into the behaviorTypes vector, so adding or removing presets can
// invalidate it.
Kinemo_Settings::BehaviorType* Kinemo_Settings::SelectedBehaviorType() {
  if (!overrideBehavior || behaviorSelectedIndex < 0 ||
      behaviorSelectedIndex >= static_cast<int>(behaviorTypes.size()))
    return nullptr;
  return &behaviorTypes[static_cast<size_t>(behaviorSelectedIndex)];
}
