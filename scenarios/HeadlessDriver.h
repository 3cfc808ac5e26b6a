#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine::input {
class InputDevice;
}
namespace engine::vehicle {
class VehicleController;
}

/// Drives like a person at the keyboard or with a gamepad: it only presses keys and moves pad
/// controls, so everything it does goes through the game's controls. It plays a schedule of
/// presses and, given a car, holds the throttle, keeps its lane, changes lane round a car ahead
/// and brakes when both neighbouring lanes are blocked too.
class HeadlessDriver {
 public:
  enum class Device { Keyboard, Gamepad };

  explicit HeadlessDriver(Device device = Device::Keyboard);
  ~HeadlessDriver();
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  Device device() const { return kind_; }
  engine::input::InputDevice* inputDevice() const { return device_; }

  /// Holds a control ("w", "leftStick/x") at the value from game time `at` for `seconds`.
  void Hold(std::string control, float value, float at, float seconds = std::numeric_limits<float>::infinity());
  /// Presses a button ("escape", "start") for the coming frame only.
  void Tap(std::string control) { taps_.push_back(std::move(control)); }
  /// Drives this car from now on (its lane is the one it stands in); null stops driving.
  void Drive(engine::vehicle::VehicleController* car, float laneWidth = 3.5f, int lanesEachSide = 1);

  /// Never moves more than `lanes` lanes to the left of its start lane (0 keeps it off an
  /// oncoming carriageway on its left). Call after Drive.
  void KeepLeftLanes(int lanes) { lowestLane_ = -lanes; }

  /// With ramming on, the autopilot heads for the nearest car in its own or a neighbouring lane
  /// and never brakes for it; after a touch that did not end the run it drops back and charges
  /// again, as a soft hit dents nothing: the way to end a run in a crash.
  void SetRamming(bool ram);

  /// Sets the device for the coming frame; call before each frame.
  void Update();

  /// What the driver decided last frame, for the log.
  bool braking() const { return braking_; }
  int lane() const { return lane_; }

 private:
  struct Press {
    std::string control;
    float value, from, until;
    bool released = false;
  };
  /// `wheel`: where the steering wheel stands now, -1..1.
  void Steer(float wanted, float wheel);
  void Pedals(bool brake, float speedKmh);
  /// Distance to the nearest obstacle ahead in the lane at the offset, or infinity.
  float ClearAhead(float lateralOffset, float lookAhead) const;
  void Autopilot();

  Device kind_;
  engine::input::InputDevice* device_ = nullptr;
  std::vector<Press> schedule_;
  std::vector<std::string> taps_, tapped_;
  engine::Ref<engine::vehicle::VehicleController> car_;
  engine::Vector3 origin_, along_, across_;
  float laneWidth_ = 3.5f;
  int lanesEachSide_ = 1;
  int lowestLane_ = -1;
  int lane_ = 0;
  bool braking_ = false;
  bool ramming_ = false;
  /// Game time until which a ramming driver drops back after a touch; -1 while charging.
  float backOffUntil_ = -1;
};
