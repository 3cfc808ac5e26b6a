#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "tuning/TuningManager.h"

class PaintTuner;
class DiskPaintTuner;
class GlassTuner;
class ChromeTuner;
class PartTuner;
class TireTuner;
class WheelsITuner;
class WheelbaseTuner;
class WheelsTuner;
class PlateTuner;

namespace test {

/// A tunable car: every tuner kind on a root with a vehicle controller, body parts that share one
/// paint material, one rim showing the same material in both wheel slots, an outside and an
/// inside window, a chrome trim, three body parts by key and four wheels.
struct TuningCar {
  engine::GameObject* root = nullptr;
  TuningManager* manager = nullptr;
  PaintTuner* paint = nullptr;
  DiskPaintTuner* disks = nullptr;
  GlassTuner* glass = nullptr;
  ChromeTuner* chrome = nullptr;
  PartTuner* part = nullptr;
  TireTuner* tires = nullptr;
  WheelsITuner* rims = nullptr;
  WheelbaseTuner* wheelbase = nullptr;
  WheelsTuner* wheels = nullptr;
  PlateTuner* plate = nullptr;
  engine::render::Renderer* body = nullptr;
  engine::render::Renderer* hood = nullptr;
  engine::render::Renderer* rim = nullptr;
  engine::render::Renderer* window = nullptr;
  engine::render::Renderer* insideWindow = nullptr;
  engine::render::Renderer* trim = nullptr;
  engine::GameObject* partsRoot = nullptr;

  /// Part keys registered with the addressable catalogue.
  static constexpr const char* kPartKeys[] = {"Test Spoiler 0", "Test Spoiler 1", "Test Spoiler 2"};
  static void RegisterParts();

  /// Spawns the car (its manager loads at creation); the part keys are registered first.
  static TuningCar Spawn(const std::string& saveName = "TestCar",
                         std::optional<TuningManager::View> view = std::nullopt);
  /// The car as a room builds it: with a NetworkView, filled in by the room.
  static engine::Prefab NetworkedTemplate(const std::string& saveName);
  /// Names of the objects now under the parts mount (pending destruction excluded).
  std::vector<std::string> MountedParts() const;
  engine::Color ColorOf(const engine::render::Renderer& renderer, const char* property) const;
  float FloatOf(const engine::render::Renderer& renderer, const char* property) const;
};

}  // namespace test
