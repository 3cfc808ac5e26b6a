/*
 * Computes engine speed and torque once per step. Step blends a free-revving speed with the speed
 * the wheels impose, looks up the torque there through TorqueAt, then applies turbo, limiter and
 * engine braking.
 */
#include "engine/vehicle/VehicleEngine.h"

#include <algorithm>
#include <cmath>

namespace engine::vehicle {

void VehicleEngine::OverrideRPM(float rpm) {
  overrideEngineRPM = true;
  overrideRPM_ = rpm;
}

float VehicleEngine::TorqueAt(float rpm) const {
  if (useTorqueCurve && !torqueCurve.empty()) {
    if (rpm <= torqueCurve.front().first) return torqueCurve.front().second;
    for (size_t i = 1; i < torqueCurve.size(); ++i) {
      auto [r0, t0] = torqueCurve[i - 1];
      auto [r1, t1] = torqueCurve[i];
      // Linear between neighbours, so the points must ascend in rpm: (1000, 100) and (3000, 300)
      // give 200 at 2000.
      if (rpm <= r1) return r1 > r0 ? t0 + (t1 - t0) * (rpm - r0) / (r1 - r0) : t1;
    }
    return torqueCurve.back().second;
  }
  // Built-in shape: 60 % at idle rising to the peak, 75 % at the limiter.
  float lo = std::max(1.0f, minEngineRPM), peak = std::clamp(peakRPM, lo + 1, maxEngineRPM - 1);
  // The peak lies at least 1 rpm inside both ends, so neither division hits zero. Defaults give
  // 210 N·m at 800, 350 at 4500 and 262.5 at 7000.
  float share = rpm <= peak ? 0.6f + 0.4f * std::clamp((rpm - lo) / (peak - lo), 0.0f, 1.0f)
                            : 1.0f - 0.25f * std::clamp((rpm - peak) / (maxEngineRPM - peak), 0.0f, 1.0f);
  return maximumTorqueAsNM * share;
}

void VehicleEngine::Step(float dt, float throttle, float drivenRPM, float engagement) {
  throttle = std::clamp(throttle, 0.0f, 1.0f);
  engagement = std::clamp(engagement, 0.0f, 1.0f);
  if (!engineRunning) {
    engineRPM = std::max(0.0f, engineRPM - engineRevSpeed * dt);
    producedTorqueAsNM = 0;
    turboChargePsi = 0;
    return;
  }
  float freeTarget = minEngineRPM + (maxEngineRPM - minEngineRPM) * throttle;
  float free = engineRPM + std::clamp(freeTarget - engineRPM, -engineRevSpeed * dt, engineRevSpeed * dt);
  float coupled = std::max(minEngineRPM, drivenRPM);
  // Engagement 0 leaves the engine free, 1 ties it to the wheels, though never below idle.
  engineRPM = free + (coupled - free) * engagement;
  if (overrideEngineRPM) engineRPM = overrideRPM_;
  engineRPM = std::clamp(engineRPM, 0.0f, maxEngineRPM * 1.05f);

  float torque = throttle * TorqueAt(engineRPM);
  if (turboCharged) {
    // Boost approaches its target gradually, by 6 % of the gap in a 0.02 s step.
    turboChargePsi = turboChargePsi + (throttle * 10.0f * engineRPM / maxEngineRPM - turboChargePsi) * std::min(1.0f, dt * 3);
    torque *= 1 + (turboChargerCoEfficient - 1) * turboChargePsi / 10.0f;
  }
  // The limiter cuts the fuel; an idle throttle drags the engine down.
  fuelCut = engineRPM >= maxEngineRPM;
  if (fuelCut) torque = 0;
  // Negative torque here is engine braking, up to 35 N·m by default.
  if (throttle < 0.05f) torque -= 0.1f * maximumTorqueAsNM * std::clamp((engineRPM - minEngineRPM) / (maxEngineRPM - minEngineRPM), 0.0f, 1.0f);
  producedTorqueAsNM = torque;
}

}  // namespace engine::vehicle
