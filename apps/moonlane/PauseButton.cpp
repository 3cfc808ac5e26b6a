#include "PauseButton.h"

#include <cstdio>

#include "scenarios/HeadlessDriver.h"

void PauseButton::Press(HeadlessDriver& driver) {
  std::printf("Player presses \"Pause\".\n");
  driver.Tap(driver.device() == HeadlessDriver::Device::Keyboard ? "escape" : "start");
}
