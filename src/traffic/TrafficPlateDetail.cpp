/*
 * Keeps one plate model on a traffic car in step with its plate data. The mount adds itself to the
 * TrafficLicensePlate above it on waking and removes itself on destruction. Change picks the model
 * and mount by holder.c, then passes the holder on to the mounted model.
 */
#include "traffic/TrafficPlateDetail.h"

#include "account/PlateData.h"
#include "account/PlateVariant.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "traffic/TrafficLicensePlate.h"

TrafficLicensePlate* TrafficPlateDetail::Tuner() {
  if (!_tuner) _tuner = GetComponentInParent<TrafficLicensePlate>(true);
  return _tuner.get();
}

void TrafficPlateDetail::Awake() {
  if (TrafficLicensePlate* tuner = Tuner()) tuner->Add(this);
}

void TrafficPlateDetail::OnDestroy() {
  if (TrafficLicensePlate* tuner = Tuner()) tuner->Remove(this);
}

void TrafficPlateDetail::Change(const PlateHolder& holder) {
  auto data = PlateData::Instance();
  if (!data || data->plateVariants.empty()) return;
  int index = data->GetIndex(holder.c);
  // The old plate goes before the new index is checked, so a type with no mount or model leaves no
  // plate.
  if (variant && wasType != holder.c) {
    engine::Object::DestroyImmediate(variant->gameObject());
    variant.reset();
  }
  if (!variant) {
    // One index picks both the model and the mount, so it must fit both lists.
    if (index < 0 || static_cast<size_t>(index) >= data->plateVariants.size() ||
        static_cast<size_t>(index) >= spawns.size() || !spawns[static_cast<size_t>(index)] ||
        !data->plateVariants[static_cast<size_t>(index)])
      return;
    engine::Transform* mount = spawns[static_cast<size_t>(index)].get();
    engine::GameObject* plate = engine::Instantiate(*data->plateVariants[static_cast<size_t>(index)], mount);
    if (!plate) return;
    plate->transform()->SetLocalPosition(engine::Vector3::zero());
    plate->transform()->SetLocalRotation(engine::Quaternion::identity());
    variant = plate->GetComponent<PlateVariant>();
    // Without this, a model lacking PlateVariant would stay on the car and each later call would
    // add another.
    if (!variant) {
      engine::Object::DestroyImmediate(plate);
      return;
    }
  }
  wasType = holder.c;
  if (PlateVariant* shown = variant.get()) shown->Change(holder);
}
