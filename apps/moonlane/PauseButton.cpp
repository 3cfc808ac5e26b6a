#include "PauseButton.h"

#include <cstdio>

#include "race/LN_GamePlayHandler.h"
#include "scenarios/HeadlessDriver.h"

void PauseButton::Press(HeadlessDriver& driver) {
  std::printf("Player presses \"Pause\".\n");
  if (HeadlessDriver::IsPhone(driver.device())) {
    // On the phone the back button pauses, as Escape does.
    if (LN_GamePlayHandler* race = LN_GamePlayHandler::Instance()) race->Paused();
    return;
  }
  driver.Tap(driver.device() == HeadlessDriver::Device::Keyboard ? "escape" : "start");
}
