#pragma once

#include "scenarios/HeadlessDriver.h"

/// What a drive on the test road came to.
struct DriveTestResult {
  float topSpeedKmh = 0;
  float finalSpeedKmh = 0;
  float distanceMetres = 0;
};

/// Builds the plain test scene, lets the headless driver drive its car for `seconds` of game
/// time at the frame step, printing the speed once a second when `print` is set.
DriveTestResult RunDriveTest(double seconds, HeadlessDriver::Device device, float frameDelta, bool print);
