#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

namespace Weather {

/// The settings screen's weather panel: a rain and a lightning slider, saved and applied as
/// they move. Where the scene has no rain both show 0 and cannot be moved.
class WeatherSettingsUI : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Slider> rain;
  engine::Ref<engine::Slider> lighting;

  /// The panel's reset button: rain 0.5, no lightning, saved and applied.
  void ResetValues();
  /// Shows the saved amounts without raising the sliders' events.
  void SetFromSaved();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateValues(float);
};

}  // namespace Weather
