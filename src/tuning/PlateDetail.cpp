/*
 * Shows the plate tuner's value as a model on the car. The mount registers with its tuner while
 * enabled, and the tuner calls Change on registration and whenever it applies a plate.
 */
#include "tuning/PlateDetail.h"

#include "account/PlateData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "tuning/DetailTuner.h"
#include "tuning/PlateTuner.h"

PlateTuner* PlateDetail::Tuner() {
  return FindDetailTuner(*this, _tuner, [&](const PlateTuner& t) { return t._name == _name; });
}

void PlateDetail::Change(const PlateHolder& holder) {
  auto data = PlateData::Instance();
  if (!data) return;
  int index = data->GetIndex(holder.c);
  // The old model goes before the new slot is checked, so a type without a model or mount point
  // leaves the mount empty.
  if (variant) engine::Object::Destroy(variant->gameObject());
  variant.reset();
  // A negative index turns into a huge unsigned number and fails the range checks below.
  auto slot = static_cast<std::size_t>(index);
  if (slot >= data->plateVariants.size() || slot >= spawns.size() || !data->plateVariants[slot] || !spawns[slot]) return;
  engine::GameObject* plate = engine::Instantiate(*data->plateVariants[slot]);
  if (!plate) return;
  // Parenting with true keeps the plate's world size; position and rotation are then zeroed to
  // seat it on the mount.
  plate->transform()->SetParent(spawns[slot].get(), true);
  plate->transform()->SetLocalPosition(engine::Vector3::zero());
  plate->transform()->SetLocalRotation(engine::Quaternion::identity());
  variant = plate->GetComponent<PlateVariant>();
  if (variant) variant->Change(holder);
}

void PlateDetail::OnEnable() {
  if (PlateTuner* tuner = Tuner()) tuner->Add(this);
}

void PlateDetail::OnDisable() {
  if (PlateTuner* tuner = Tuner()) tuner->Remove(this);
}
