/*
 * Accepts only a TireTuner and keeps its snapshot as the price baseline.
 */
#include "tuning/TiresUIElement.h"

bool TiresUIElement::Take(ITuner* tuner) {
  auto* tires = dynamic_cast<TireTuner*>(tuner);
  if (!tires) {
    Refuse("TireTuner");
    return false;
  }
  _currentTuner = tires;
  _wasTire = Snapshot<TireTuner::TireHolder>(*tires);
  return true;
}
