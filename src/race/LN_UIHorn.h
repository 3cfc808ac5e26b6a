#pragma once

#include "race/LN_UIHoldButton.h"

/// The horn button: the car hoots while it is held.
class LN_UIHorn : public LN_UIHoldButton {
 protected:
  bool& Switch(engine::vehicle::VehicleController& car) override;
};
