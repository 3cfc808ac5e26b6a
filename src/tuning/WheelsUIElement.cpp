/*
 * Binds the panel to a tuner only if it is a WheelsITuner, and copies its holder as the state the
 * panel started from.
 */
#include "tuning/WheelsUIElement.h"

#include "engine/core/Debug.h"

bool WheelsUIElement::Take(ITuner* tuner) {
  auto* rims = dynamic_cast<WheelsITuner*>(tuner);
  if (!rims) {
    engine::Debug::Log("This function take ITuner only with type of WheelsITuner, but script gets " +
                       (tuner ? tuner->Type() : std::string()));
    return false;
  }
  _currentTuner = rims;
  _wasWheel = Snapshot<WheelsITuner::WheelHolder>(*rims);
  return true;
}
