#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleController.h"
#include "tuning/ITuner.h"
#include "tuning/WheelbaseHolder.h"

class WheelsTuner;

/// The car's wheel geometry, with the bounds the shop's sliders keep it in.
class WheelbaseTuner : public engine::MonoBehaviour, public ITuner {
 public:
  engine::Ref<WheelsTuner> wheelsTuner;
  WheelbaseHolder defaultValue;
  WheelbaseHolder minValue{0, 0, 0.05f, 0.05f, -0.12f, -0.12f, 0.15f, 0.15f, 0.25f, 0.25f};
  WheelbaseHolder maxValue{12, 12, 0.5f, 0.5f, 0.1f, 0.1f, 0.35f, 0.35f, 0.4f, 0.4f};

  const WheelbaseHolder& DefaultValue() const { return defaultValue; }
  /// Takes the default and shows it on the wheels the first time only.
  void Initialize();
  bool initialized() const { return _initialized; }
  /// The held value as it is (the default values before Initialize).
  const WheelbaseHolder& holder() const { return _holder; }
  /// Sets the held value without showing it.
  void SetHolder(const WheelbaseHolder& value);
  engine::vehicle::VehicleController* Controller();

  void Apply(float fCamber, float rCamber, float fDistance, float rDistance, float fOffset, float rOffset,
             float fScaleX, float rScaleX, float fRadius, float rRadius);
  void Apply(const WheelbaseHolder& newHolder);
  void Apply() override;

  std::string VisualName() const override { return {}; }
  std::string Type() const override { return "WheelbaseTuner"; }
  std::string Name() const override { return "WBase"; }
  std::string GetJson() override;
  void ResetAndApply() override { Apply(defaultValue); }
  void SetFromJson(std::string_view json) override;
  void SetFromPeerJson(std::string_view json) override;
  std::any GetHolder() override;

 private:
  void Set(const WheelbaseHolder& value);
  WheelbaseHolder _holder;
  bool _initialized = false;
  engine::Ref<engine::vehicle::VehicleController> _controller;
};
