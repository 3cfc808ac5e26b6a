/*
 * Accepts only a ChromeTuner and keeps a snapshot of its holder as the panel's starting state.
 */
#include "tuning/AntichromeUIElement.h"

bool AntichromeUIElement::Take(ITuner* tuner) {
  auto* chrome = dynamic_cast<ChromeTuner*>(tuner);
  if (!chrome) {
    Refuse("ChromeTuner");
    return false;
  }
  _currentTuner = chrome;
  _wasChrome = Snapshot<ChromeTuner::ChromeHolder>(*chrome);
  return true;
}
