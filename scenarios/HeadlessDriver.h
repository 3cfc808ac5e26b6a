#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}
namespace engine::input {
class Accelerometer;
class InputDevice;
}
namespace engine::vehicle {
class VehicleController;
}

/// Drives like a person at the keyboard, with a gamepad or on a phone: it only presses keys, moves
/// pad controls, puts fingers on the race screen's touch controls or tilts the phone, so
/// everything it does goes through the game's controls. It plays a schedule of presses and,
/// given a car, holds the throttle, keeps its lane, changes lane round a car ahead and brakes when
/// both neighbouring lanes are blocked too.
class HeadlessDriver {
 public:
  /// Touch: the pedals and the steering buttons; Tilt: the pedals and the phone's tilt; Wheel and
  /// Joystick: the pedals and that on-screen control. The four phone ways drive only through
  /// the controls the screen shows, so the game's control scheme must match.
  enum class Device { Keyboard, Gamepad, Touch, Tilt, Wheel, Joystick };

  /// The device of drivers made without one (the program's runs); Keyboard at first.
  static Device DefaultDevice();
  static void SetDefaultDevice(Device device);
  /// "touch", "tilt", "wheel", "joystick"; nullopt for any other name.
  static std::optional<Device> PhoneDevice(std::string_view name);
  static bool IsPhone(Device device) { return device >= Device::Touch; }

  explicit HeadlessDriver(Device device = DefaultDevice());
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
  void SteerByTouch(float wanted, float wheel);
  void PedalsByTouch(bool brake, bool waiting);
  /// Keeps finger `finger` on the control at `offset` pixels from its centre, or lifts it (null
  /// or hidden control): a press, a slide or a lift as a thumb would do it.
  void Finger(int finger, engine::GameObject* control, engine::Vector2 offset = {});
  /// Prints, once the touch controls are laid out, which of them the screen shows.
  void ReportControls();
  /// Distance to the nearest obstacle ahead in the lane at the offset, or infinity.
  float ClearAhead(float lateralOffset, float lookAhead) const;
  void Autopilot();

  Device kind_;
  engine::input::InputDevice* device_ = nullptr;
  engine::input::Accelerometer* accelerometer_ = nullptr;
  struct Touch {
    engine::Ref<engine::GameObject> control;
    engine::Vector2 at;
  };
  Touch fingers_[3];
  bool controlsReported_ = false;
  int drivenFrom_ = 0;
  /// What the hand adds on a wheel, joystick or tilt to get the steer it wants.
  float steerBias_ = 0;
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
