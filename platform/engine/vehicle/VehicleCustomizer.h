#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleComponent.h"

namespace engine::vehicle {

/// The car's customisation hub: one manager per kind of customisation the car offers, none where
/// it offers none. Headless it only holds the references.
class VehicleCustomizer : public VehicleComponent {
 public:
  Ref<Component> PaintManager;
  Ref<Component> WheelManager;
  Ref<Component> CustomizationManager;
  Ref<Component> UpgradeManager;
  Ref<Component> SpoilerManager;
  Ref<Component> SirenManager;
  Ref<Component> DecalManager;
  Ref<Component> NeonManager;
};

}  // namespace engine::vehicle
