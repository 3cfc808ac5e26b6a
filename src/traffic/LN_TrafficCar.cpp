#include "traffic/LN_TrafficCar.h"

#include "engine/core/GameObject.h"

void LN_TrafficCar::TriggerInfo::Overlap() { collidersCount = 0; }

engine::Vector3 LN_TrafficCar::Velocity() const { return rigid_ ? rigid_->velocity() : engine::Vector3::zero(); }

void LN_TrafficCar::OnReAligned() {}
void LN_TrafficCar::ResetNetworked() {}
void LN_TrafficCar::InitializeNetworked() {}
void LN_TrafficCar::ChangeLinesForce() {}
void LN_TrafficCar::ForceChangeLaneReacted() {}
void LN_TrafficCar::ChangeLines() {}
bool LN_TrafficCar::TryChangeLine() { return false; }
bool LN_TrafficCar::CheckLine() { return false; }
bool LN_TrafficCar::CanChangeToLine(int) const { return true; }
void LN_TrafficCar::SpeedUp() {}
void LN_TrafficCar::SpeedDown() {}
void LN_TrafficCar::SetMaxSpeed(float metresPerSecond) { maximumSpeed = _maximumSpeed = metresPerSecond; }

void LN_TrafficCar::Awake() { rigid_ = GetComponent<engine::Rigidbody>(); }
void LN_TrafficCar::Start() {}
void LN_TrafficCar::FixedUpdate() {}
void LN_TrafficCar::Update() {}
void LN_TrafficCar::OnCollisionEnter(const engine::Collision&) {}
