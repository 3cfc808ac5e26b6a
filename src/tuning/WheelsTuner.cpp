/*
 * Keeps the tyre and rim models, their scale and the physics values of each wheel in step with the
 * fields of WheelsTuner. Index changes go through ApplyDiskTire, which rebuilds the models on
 * every wheel; size changes go through SetParams, which rescales the existing ones without
 * rebuilding. Start does both once from the current fields.
 */
#include "tuning/WheelsTuner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/WheelCollider.h"
#include "tuning/WheelsTunings.h"

namespace {

// Returns null for an index outside the table or an empty entry, which callers treat as nothing to
// mount.
engine::Transform* Mount(const std::vector<engine::PrefabRef>& templates, int index, engine::Transform* parent) {
  if (index < 0 || static_cast<std::size_t>(index) >= templates.size() || !templates[static_cast<std::size_t>(index)])
    return nullptr;
  engine::GameObject* made = engine::Instantiate(*templates[static_cast<std::size_t>(index)], parent);
  return made ? made->transform() : nullptr;
}

}  // namespace

void WheelsTuner::Wheel::Set(int tyre, int disk) {
  diskIndex = disk;
  tyreIndex = tyre;
  // The old models go before the early returns, so a missing table or tyre leaves the wheel bare.
  // The indices are already stored by then.
  Dispose();
  auto table = WheelsTunings::Instance();
  if (!table || !visual) return;
  tyreInstance = Mount(table->tires, tyre, visual.get());
  // The rim is a child of the tyre, so without a tyre there is nothing to hang it on.
  if (!tyreInstance) return;
  diskInstance = Mount(table->disks, disk, tyreInstance.get());
  if (diskInstance) diskInstance->SetLocalScale(engine::Vector3::one());
}

void WheelsTuner::Wheel::Dispose() {
  // Each reference is checked because a wheel may have no models yet, or a tyre without a rim.
  if (tyreInstance) engine::Object::Destroy(tyreInstance->gameObject());
  if (diskInstance) engine::Object::Destroy(diskInstance->gameObject());
  tyreInstance.reset();
  diskInstance.reset();
}

WheelsTuner::Axle WheelsTuner::AxleOf(const Wheel& wheel) const {
  if (wheel.isBack) return {wheelRadiusBack, wheelWidthBack, wheelCamberBack, wheelDistanceBack, wheelOffsetBack};
  return {wheelRadius, wheelWidth, wheelCamber, wheelDistance, wheelOffset};
}

void WheelsTuner::ScaleVisual(Wheel& wheel, const Axle& axle) {
  // The x axis carries the width relative to the template, y and z the diameter. A width of 0.25
  // gives 0.25 / 0.2071, about 1.207, and a radius of 0.375 gives 0.75.
  if (wheel.visual) wheel.visual->SetLocalScale({axle.width / TYRE_WIDTH, 2 * axle.radius, 2 * axle.radius});
}

void WheelsTuner::Start() {
  for (Wheel& wheel : wheels) {
    Axle axle = AxleOf(wheel);
    if (auto* vehicleWheel = wheel.collider.get()) {
      if (auto* physics = vehicleWheel->wheelCollider()) {
        physics->SetRadius(axle.radius);
        physics->SetSuspensionDistance(axle.distance);
      }
      vehicleWheel->width = axle.width;
      vehicleWheel->camber = axle.camber;
      vehicleWheel->offset = axle.offset;
    }
    ScaleVisual(wheel, axle);
    wheel.Set(tyreIndex, diskIndex);
  }
}

void WheelsTuner::SetTire(int index) {
  tyreIndex = index;
  ApplyDiskTire();
}

void WheelsTuner::SetDisk(int index) {
  diskIndex = index;
  ApplyDiskTire();
}

void WheelsTuner::ApplyDiskTire() {
  for (Wheel& wheel : wheels) wheel.Set(tyreIndex, diskIndex);
}

void WheelsTuner::SetParams(float widthFront, float widthBack, float radiusFront, float radiusBack,
                            float camberFront, float camberBack, float distanceFront, float distanceBack,
                            float offsetFront, float offsetBack) {
  // All fields are stored before the loop, since AxleOf reads them back for each wheel.
  wheelWidth = widthFront, wheelWidthBack = widthBack;
  wheelRadius = radiusFront, wheelRadiusBack = radiusBack;
  wheelCamber = camberFront, wheelCamberBack = camberBack;
  wheelDistance = distanceFront, wheelDistanceBack = distanceBack;
  wheelOffset = offsetFront, wheelOffsetBack = offsetBack;
  for (Wheel& wheel : wheels) {
    Axle axle = AxleOf(wheel);
    if (auto* vehicleWheel = wheel.collider.get()) {
      vehicleWheel->camber = axle.camber;
      vehicleWheel->offset = axle.offset;
      vehicleWheel->width = axle.width;
      // Camber, offset and width are already set when the wheel is aligned, and alignment runs
      // only if the suspension call returns true.
      if (vehicleWheel->SetEditorSuspensionDistance()) vehicleWheel->AlignWheel();
      if (auto* physics = vehicleWheel->wheelCollider()) {
        physics->SetRadius(axle.radius);
        physics->SetSuspensionDistance(axle.distance);
      }
    }
    ScaleVisual(wheel, axle);
  }
}

// Like the three setters below, passes the current fields for everything it does not change, so a
// single update path serves them all.
void WheelsTuner::SetWidth(float front, float back) {
  SetParams(front, back, wheelRadius, wheelRadiusBack, wheelCamber, wheelCamberBack, wheelDistance, wheelDistanceBack,
            wheelOffset, wheelOffsetBack);
}

void WheelsTuner::SetRadius(float front, float back) {
  SetParams(wheelWidth, wheelWidthBack, front, back, wheelCamber, wheelCamberBack, wheelDistance, wheelDistanceBack,
            wheelOffset, wheelOffsetBack);
}

void WheelsTuner::SetCamber(float front, float back) {
  SetParams(wheelWidth, wheelWidthBack, wheelRadius, wheelRadiusBack, front, back, wheelDistance, wheelDistanceBack,
            wheelOffset, wheelOffsetBack);
}

void WheelsTuner::SetDistance(float front, float back) {
  SetParams(wheelWidth, wheelWidthBack, wheelRadius, wheelRadiusBack, wheelCamber, wheelCamberBack, front, back,
            wheelOffset, wheelOffsetBack);
}
