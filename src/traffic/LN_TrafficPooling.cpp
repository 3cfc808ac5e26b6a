#include "traffic/LN_TrafficPooling.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "traffic/LN_TrafficCar.h"

namespace {

engine::Ref<LN_TrafficPooling> instance;
const bool instanceReset = engine::OnReset([] { instance.reset(); });

}  // namespace

LN_TrafficPooling* LN_TrafficPooling::Instance() {
  if (!instance) instance = engine::FindObjectOfType<LN_TrafficPooling>();
  return instance.get();
}

void LN_TrafficPooling::Awake() {}
void LN_TrafficPooling::Start() {}
void LN_TrafficPooling::Update() {}
void LN_TrafficPooling::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void LN_TrafficPooling::CreateTraffic() {}
bool LN_TrafficPooling::BuildTrafficChance(const std::vector<LN_TrafficCarEntry>&) { return false; }
void LN_TrafficPooling::InitialTrafficPlacement() {}
void LN_TrafficPooling::AnimateTraffic() {}
bool LN_TrafficPooling::FindTrafficPos(LN_TrafficCar*, float) { return false; }
bool LN_TrafficPooling::ReAlignTraffic(LN_TrafficCar*, float, bool) { return false; }
bool LN_TrafficPooling::CheckIfClipping(engine::BoxCollider*, float) const { return false; }
LN_TrafficCar* LN_TrafficPooling::GetPooledTrafficCar(const engine::PrefabRef&) { return nullptr; }
void LN_TrafficPooling::ReturnToPool(LN_TrafficCar*, engine::PrefabRef) {}
void LN_TrafficPooling::Deactivate(LN_TrafficCar* car) {
  if (car) car->gameObject()->SetActive(false);
}
engine::PrefabRef LN_TrafficPooling::GetSourcePrefabFor(const LN_TrafficCar*) { return nullptr; }
engine::PrefabRef LN_TrafficPooling::GetPrefabByCarIndex(int) { return nullptr; }
std::vector<LN_TrafficCarEntry> LN_TrafficPooling::GetEffectiveTrafficCarList() const {
  return trafficCarData ? trafficCarData->trafficCars : std::vector<LN_TrafficCarEntry>{};
}
engine::GameObject* LN_TrafficPooling::CreateTrafficInstance(const engine::PrefabRef&, const engine::Vector3&,
                                                             const engine::Quaternion&) {
  return nullptr;
}
