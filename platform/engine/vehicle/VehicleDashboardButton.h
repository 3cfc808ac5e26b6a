#pragma once

#include <cstdint>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine::vehicle {

/// A button of the dashboard; a click does what its kind says.
class VehicleDashboardButton : public MonoBehaviour, public IPointerClickHandler {
 public:
  enum class ButtonType : std::int32_t { Wipers = 31 };

  ButtonType buttonType = ButtonType::Wipers;

  /// The button's action, as a click does it.
  void OnClicked();
  void OnPointerClick(PointerEventData&) override { OnClicked(); }
};

}  // namespace engine::vehicle
