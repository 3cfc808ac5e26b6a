#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Screen.h"

namespace engine {
class Button;
class Canvas;
class Graphic;
}  // namespace engine

namespace Corvane::Drone {

class DroneController;
class DroneManager;

/// The phone as the drone camera's viewfinder: its attitude, taken from a base captured when the
/// look starts, turns the camera and rolls the picture. Sticks, drags and pad keep working; what
/// they change moves the base.
class DroneGyroLook : public engine::MonoBehaviour {
 public:
  static constexpr const char* ButtonName = "Gyro Toggle";
  /// Seconds before a silent sensor is reported.
  static constexpr float SilentWarningDelay = 2;

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Button> toggleButton;
  engine::Ref<engine::Graphic> buttonGraphic;
  engine::Color offColor = engine::Color::white();
  engine::Color onColor = engine::Color::red();
  float sensitivity = 1;
  bool invertYaw = true;
  bool invertPitch = false;
  bool useRoll = true;
  bool invertRoll = true;
  float rollSensitivity = 1;
  /// Degrees either way.
  float rollLimit = 178;
  /// Largest accepted change of an angle between two frames; 0 or less accepts any.
  float maxStepDegrees = 30;
  float gyroRotationSmoothness = 25;
  bool returnToStartOnDisable = true;
  /// Extra roll about the view axis while the screen is taller than wide.
  float portraitRollOffset = 0;
  bool logOrientation = false;

  bool IsGyroOn() const { return gyroOn_; }
  /// An attitude sensor is present.
  static bool IsSupported();
  void SetGyro(bool on);
  /// The next frame captures a new base.
  void DropBase();

  /// r - 360 above 180, where r is the angle's remainder by 360 with the angle's sign.
  static float Signed(float angle);
  /// Counts a turn when the angle jumps by more than half a turn; returns the unwrapped angle.
  static float Unwrap(float raw, float& previous, int& turns);
  /// The rotation about the view axis of a reported orientation.
  static engine::Quaternion OrientationRotation(engine::ScreenOrientation orientation);
  /// The orientation that fits the screen's shape, given what the platform reports.
  static engine::ScreenOrientation Resolve(engine::ScreenOrientation reported, int width, int height,
                                           engine::ScreenOrientation lastLandscape);

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool Begin();
  void End();
  engine::Quaternion Compensation(engine::ScreenOrientation& reported, engine::ScreenOrientation& resolved);
  void CaptureBase(const engine::Quaternion& raw, const engine::Quaternion& used, engine::ScreenOrientation reported,
                   engine::ScreenOrientation resolved, const engine::Quaternion& fix, DroneController& controller,
                   DroneManager& manager);
  void WireButton();
  void Clicked();
  void RefreshColor();
  void Subscribe();
  void Unsubscribe();
  void DroneStateChanged(bool entered);
  void YawWrapped(float turns);
  void RestoreSmoothness();

  bool gyroOn_ = false;
  bool buttonReady_ = false;
  bool subscribed_ = false;
  bool warnedCompensation_ = false;
  double enableUpdateTime_ = 0;
  float waitStart_ = 0;
  bool warnedNoSamples_ = false;
  bool hasBase_ = false;
  engine::Quaternion baseAttitude_ = engine::Quaternion::identity();
  engine::ScreenOrientation baseOrientation_ = engine::ScreenOrientation::Unknown;
  bool baseLandscape_ = false;
  engine::ScreenOrientation lastLandscape_ = engine::ScreenOrientation::LandscapeLeft;
  float basePitch_ = 0, baseYaw_ = 0, baseTilt_ = 0;
  float prevRawYaw_ = 0, prevRawRoll_ = 0;
  int yawTurns_ = 0, rollTurns_ = 0;
  float writtenPitch_ = 0, writtenYaw_ = 0, writtenTilt_ = 0;
  bool hasRequest_ = false;
  float requestPitch_ = 0, requestYaw_ = 0, requestTilt_ = 0;
  engine::Quaternion lookBeforeGyro_ = engine::Quaternion::identity();
  float tiltBeforeGyro_ = 0;
  bool tiltCaptured_ = false;
  float smoothnessBeforeGyro_ = 0;
  bool smoothnessOverridden_ = false;
  engine::Ref<DroneController> wrapSource_;
  int wrapHandler_ = 0;
};

}  // namespace Corvane::Drone
