#pragma once

#include <span>
#include <string>
#include <string_view>

#include "account/PlateHolder.h"
#include "account/Powertrain.h"

namespace engine {
class RandomGenerator;
}

/// Which plate type and text a car gets for the player's region. The region code is a language
/// code ("RU", "ZH", "EN", "CA"), compared as it is: stored plates and players expect exactly this.
/// The forms without `listedPlates` read the plate types from PlateData (none listed while it is
/// missing); a Chinese plate is offered only when the list holds the Chinese type of the powertrain.
class PlateHelper {
 public:
  /// The player's region code: the selected locale's language in upper case ("RU" without one).
  static std::string GetRegionCode();
  /// The region code for a locale code such as "ru", "zh-Hans" or "pt-BR": its language in
  /// upper case; "RU" when the locale is empty or not a locale.
  static std::string RegionCodeFromLocale(std::string_view localeCode);

  /// Whether the code is one of the post-Soviet codes that get Russian plates.
  static bool IsRusRegion(std::string_view code);
  /// Whether the code is "ZH" or "CN".
  static bool IsChinaRegion(std::string_view code);
  /// "cn3" for hybrid, "cn2" for electric, else "cn1".
  static std::string ChinaPlateType(Powertrain powertrain);
  /// "F00000" for hybrid, "D00000" for electric, else "00000".
  static std::string ChinaPlaceholderSerial(Powertrain powertrain);
  /// Whether the type is a green (new-energy) Chinese plate: "cn2" or "cn3".
  static bool IsChinaGreenPlate(std::string_view plateType);
  /// Whether the plate data lists the Chinese type of the powertrain.
  static bool IsChinaPlateAvailable(Powertrain powertrain);
  /// Whether the listed plate types hold the Chinese type of the powertrain.
  static bool IsChinaPlateAvailable(Powertrain powertrain, std::span<const std::string> listedPlates);

  /// The region's placeholder plate.
  static PlateHolder GetLicensePlateByRegion(std::string_view code, Powertrain powertrain);
  static PlateHolder GetLicensePlateByRegion(std::string_view code, Powertrain powertrain,
                                             std::span<const std::string> listedPlates);
  /// A random plate of the region, as below with the plate data's types.
  static PlateHolder GetRandomLicensePlateByRegion(std::string_view code, std::string_view ruRegion,
                                                   Powertrain powertrain);
  /// A random plate of the region. An empty ruRegion picks a random Russian region; Russian and
  /// Chinese regions come from the engine's global random source, the serial from a fresh generator.
  static PlateHolder GetRandomLicensePlateByRegion(std::string_view code, std::string_view ruRegion,
                                                   Powertrain powertrain, std::span<const std::string> listedPlates);
  /// As above, the serial drawn from the given generator.
  static PlateHolder GetRandomLicensePlateByRegion(std::string_view code, std::string_view ruRegion,
                                                   Powertrain powertrain, std::span<const std::string> listedPlates,
                                                   engine::RandomGenerator& random);
};
