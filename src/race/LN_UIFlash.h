#pragma once

#include "race/LN_UIHoldButton.h"

/// The headlight-flash button: the high beams flash while it is held.
class LN_UIFlash : public LN_UIHoldButton {
 protected:
  bool& Switch(engine::vehicle::VehicleController& car) override;
};
