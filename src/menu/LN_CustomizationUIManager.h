#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace engine::vehicle {
class VehicleController;
class VehicleCustomizer;
}  // namespace engine::vehicle

/// Switches the showroom car's customisation panels and rates the car's engine, handling, brakes
/// and speed on four bars. A button works only when the car offers that kind of customisation.
class LN_CustomizationUIManager : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> paints, wheels, customization, upgrades, spoilers, sirens, decals, neons;
  engine::Ref<engine::Button> paintsButton, wheelsButton, customizationButton, upgradesButton, spoilersButton,
      sirensButton, decalsButton, neonsButton;
  engine::Ref<engine::Slider> engine, handling, brake, speed;

  /// Closes every panel, then opens this one (none opens nothing).
  void OpenCustomizationPanel(engine::GameObject* panel);
  void CloseCustomizationPanels();

  /// The four ratings of a car: engine, handling, brake, speed.
  static std::array<float, 4> Ratings(engine::vehicle::VehicleController& car);

  void Update() override;

 private:
  void UpdateButtons(const engine::vehicle::VehicleCustomizer* customizer);
};
