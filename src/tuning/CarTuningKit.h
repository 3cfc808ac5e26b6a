#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}
class ChromeTuner;
class DiskPaintTuner;
class GlassTuner;
class PaintTuner;
class PartTuner;
class PlateTuner;
class TireTuner;
class TuningManager;
class WheelbaseTuner;
class WheelsITuner;
class WheelsTuner;

/// Fits a car template with its tuners and the parts they show: body paint, window tint, chrome
/// trim, a spoiler mount, the wheels with their tyres, rims and geometry, and the plate mounts.
class CarTuningKit {
 public:
  /// Addressable keys of the spoilers every car can mount.
  static constexpr std::array<std::string_view, 3> kSpoilers{"Spoilers/Lip", "Spoilers/Duck Tail", "Spoilers/Wing"};

  /// Every tuner kind of a car, wired to the wheels.
  struct Tuners {
    PaintTuner* paint;
    DiskPaintTuner* disks;
    GlassTuner* glass;
    ChromeTuner* chrome;
    PartTuner* part;
    WheelsTuner* wheels;
    TireTuner* tires;
    WheelsITuner* rims;
    WheelbaseTuner* geometry;
    PlateTuner* plate;
  };

  /// Call while building the template, after its wheels exist; the record is stored under saveName.
  static void Fit(engine::GameObject& root, const std::string& saveName);
  /// The tuner components on one object, the tyre, rim and geometry tuners driving the wheels.
  static Tuners AddTuners(engine::GameObject& holder);
  /// The car's manager over the tuners, in record order.
  static TuningManager* AddManager(engine::GameObject& root, const std::string& saveName, const Tuners& tuners);
};
