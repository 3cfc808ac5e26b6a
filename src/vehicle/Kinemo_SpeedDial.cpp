/*
 * Start gives the gauge its own material and LateUpdate writes the level into it; if Start finds
 * no usable slot, material stays empty and nothing is written.
 */
#include "vehicle/Kinemo_SpeedDial.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/vehicle/VehicleController.h"

void Kinemo_SpeedDial::Start() {
  propertyId = engine::render::Material::PropertyToID("_Level");
  if (!meshRenderer || materialIndex < 0) return;
  auto& slots = meshRenderer->sharedMaterials;
  auto at = static_cast<size_t>(materialIndex);
  if (at >= slots.size() || !slots[at]) return;
  // The gauge's own copy: other cars with the same model show their own level.
  material = std::make_shared<engine::render::Material>(*slots[at]);
  // The slot list is held by reference, so this makes the renderer use the copy.
  slots[at] = material;
}

void Kinemo_SpeedDial::LateUpdate() {
  auto* car = CarController();
  if (!car || !material) return;
  float value = mode == Mode::RPM ? car->engineRPM : car->absoluteSpeed;
  // A speed of 100 with maxValue 200 gives 0.5; the level is not clamped, and maxValue must not be
  // 0.
  float level = useCurveInstead ? curve.Evaluate(value) : value / maxValue;
  material->SetFloat(propertyId, level);
}
