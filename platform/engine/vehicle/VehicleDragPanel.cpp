/*
 * Forwards drag gestures to the registry's active player camera: begin holds the orbit, drag moves
 * it, end releases it.
 */
#include "engine/vehicle/VehicleDragPanel.h"

#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleRegistry.h"

namespace engine::vehicle {

namespace {

VehicleCamera* PlayerCamera() {
  VehicleRegistry* registry = VehicleRegistry::Instance();
  // Looked up anew for every event, so a drag follows a change of camera; without one the event is
  // dropped.
  return registry ? registry->activePlayerCamera.get() : nullptr;
}

}  // namespace

void VehicleDragPanel::OnBeginDrag(PointerEventData&) {
  if (VehicleCamera* camera = PlayerCamera()) camera->OnHoldOrbit(true);
}

void VehicleDragPanel::OnDrag(PointerEventData& e) {
  if (VehicleCamera* camera = PlayerCamera()) camera->OnDrag(e.delta);
}

void VehicleDragPanel::OnEndDrag(PointerEventData&) {
  if (VehicleCamera* camera = PlayerCamera()) camera->OnHoldOrbit(false);
}

}  // namespace engine::vehicle
