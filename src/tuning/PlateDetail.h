#pragma once

#include <string>
#include <vector>

#include "account/PlateHolder.h"
#include "account/PlateVariant.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class PlateTuner;

/// A plate mount of a player car: one mount point per plate type of the plate data.
class PlateDetail : public engine::MonoBehaviour {
 public:
  std::string _name = "M";
  std::vector<engine::Ref<engine::Transform>> spawns;
  engine::Ref<PlateVariant> variant;

  PlateTuner* Tuner();
  /// Mounts the plate model of the holder's type at its mount point and writes the text.
  void Change(const PlateHolder& holder);
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<PlateTuner> _tuner;
};
