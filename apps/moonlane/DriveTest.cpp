/*
 * Steps the game loop by hand over the built test scene, the headless driver acting before each
 * frame, and gathers speeds and distance into the result.
 */
#include "DriveTest.h"

#include <algorithm>
#include <cstdio>

#include "DriveTestScene.h"
#include "HudReport.h"
#include "engine/core/Format.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/VehicleController.h"

DriveTestResult RunDriveTest(double seconds, HeadlessDriver::Device device, float frameDelta, bool print) {
  DriveTestResult result;
  engine::vehicle::VehicleController* car = DriveTestScene::Build();
  if (!car) return result;
  HeadlessDriver driver(device);
  driver.Drive(car, DriveTestScene::LaneWidth);
  engine::Ref<engine::vehicle::VehicleController> handle(car);
  float startZ = car->transform()->position().z;
  double elapsed = 0;
  int nextReport = 1;
  HudReport hud;
  // The margin keeps a rounding shortfall of under a billionth of a second from adding one more
  // frame.
  while (elapsed + 1e-9 < seconds && handle) {
    driver.Update();
    engine::PlayerLoop::RunFrame(frameDelta);
    if (print) hud.AfterFrame();
    elapsed += frameDelta;
    result.topSpeedKmh = std::max(result.topSpeedKmh, handle->absoluteSpeed);
    // A frame prints at most one line and moves the mark by one second, so the labels run 1, 2, 3
    // without gaps.
    if (print && elapsed + 1e-9 >= nextReport) {
      std::printf("%s\n", engine::Format("Drive test: {0:F0} s, {1:F1} km/h", nextReport, handle->absoluteSpeed).c_str());
      ++nextReport;
    }
  }
  if (!handle) return result;
  result.finalSpeedKmh = handle->absoluteSpeed;
  // Only progress along z counts, so a car that ends behind its start gives a negative distance.
  result.distanceMetres = handle->transform()->position().z - startZ;
  return result;
}
