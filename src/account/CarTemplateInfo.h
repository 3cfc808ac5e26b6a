#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"

/// Sits on the root of every car template: which catalogue car the object is.
class CarTemplateInfo : public engine::MonoBehaviour {
 public:
  /// The catalogue row's template name.
  std::string playerCar;
  /// The name the car's tuning record is saved under; empty for none.
  std::string saveName;
  /// Made from the networked folder.
  bool netplay = false;
};
