#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

/// The hood view's mount on a car; `helmet` is the driver's helmet, hidden only in that view.
class Kinemo_HoodCamera : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> helmet;
};
