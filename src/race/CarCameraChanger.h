#pragma once

#include "engine/core/MonoBehaviour.h"

/// What the pause menu needs of the car camera: a camera in the scene that can switch its view.
class CarCameraChanger : public engine::MonoBehaviour {
 public:
  virtual void ChangeCamera() = 0;
};
