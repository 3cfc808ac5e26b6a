#pragma once

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Screen.h"

/// Watches the display for size and orientation changes; one per process, from the first scene on.
class DeviceChange : public engine::MonoBehaviour {
 public:
  static DeviceChange* Instance();
  /// The new size in pixels.
  static engine::StaticEvent<engine::Vector2> OnResolutionChange;
  static engine::StaticEvent<engine::ScreenOrientation> OnOrientationChange;

  /// Ahead of the ordinary components, so they see a resize in the frame it happens.
  int ExecutionOrder() const override { return -20; }
  void Awake() override;
  /// Raises the resolution change first, then the orientation change.
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Vector2 _resolution;
  engine::ScreenOrientation _orientation = engine::ScreenOrientation::Unknown;
};
