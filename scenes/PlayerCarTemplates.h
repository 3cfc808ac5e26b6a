#pragma once

#include "account/PlayerCars.h"
#include "engine/core/Prefab.h"

/// The player cars' templates: every catalogue row as a drivable car, single-player or networked.
class PlayerCarTemplates {
 public:
  /// A catalogue row's template: a drivable car named after the row, with its figures from the
  /// car set-ups and its CarTemplateInfo.
  static engine::PrefabRef Make(const PlayerCars::Cars& row, bool netplay);
  /// Makes CarTemplates build the catalogue's templates with Make.
  static void Install();
};
