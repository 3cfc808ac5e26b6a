#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {
class RandomGenerator;
}

/// Random licence-plate serials per plate type, and the region and province tables the plate
/// editor lists. Serials never include the Russian region or the Chinese province: the caller
/// adds them.
class PlateGenerators {
 public:
  /// Russian region codes, in the order the plate editor lists them.
  static const std::array<std::string_view, 168> RegionCodes;
  /// Chinese province abbreviations (one character each); the first is the placeholders' province.
  static const std::array<std::string_view, 31> ProvincesCn;
  /// Letter groups a Chinese plate must not contain anywhere.
  static const std::array<std::string_view, 23> ForbiddenPartsCn;
  /// Latin capitals of Chinese plates: no I, no O.
  static constexpr std::string_view LettersCn = "ABCDEFGHJKLMNPQRSTUVWXYZ";

  /// The serial for a plate type ("rus2", "rus3", "rusj2", "rusj3", "us1", "eu1", "cn1", "cn2",
  /// "cn3"; exact match); empty text for any other type. Uses a fresh generator per call.
  static std::string Generate(std::string_view plateType);
  /// As above, drawing from the given generator.
  static std::string Generate(std::string_view plateType, engine::RandomGenerator& random);

  /// A uniformly chosen entry of RegionCodes, from the engine's global random source.
  static std::string RandomRegionRu();
  /// A uniformly chosen entry of ProvincesCn, from the engine's global random source.
  static std::string RandomProvinceCn();

  /// "A 042 BC": letter, three digits, two letters. Fresh generator per call.
  static std::string GenerateRussian();
  static std::string GenerateRussian(engine::RandomGenerator& random);
  /// "ABC042": three letters, three digits. Fresh generator per call.
  static std::string GenerateUS();
  static std::string GenerateUS(engine::RandomGenerator& random);
  /// "AB 042 CD". Fresh generator per call.
  static std::string GenerateEU();
  static std::string GenerateEU(engine::RandomGenerator& random);
  /// "A 12B45": letter, space, five characters of which up to two are letters. Fresh generator per call.
  static std::string GenerateChinese();
  static std::string GenerateChinese(engine::RandomGenerator& random);
  /// "A D12345": letter, space, the energy letter and five characters. Fresh generator per call.
  static std::string GenerateChineseNewEnergy(char energyLetter);
  static std::string GenerateChineseNewEnergy(char energyLetter, engine::RandomGenerator& random);

  /// Whether a Russian draw is drawn again: the series (its three letters) "XEP", the numbers 0
  /// and 666, or a premium plate (three equal letters with 1 to 9 or a repdigit number).
  static bool IsRefusedRussian(std::string_view series, int number);
  /// Whether a new-energy draw is drawn again: the five characters after the energy letter
  /// (the serial's first) all equal, or a forbidden group with the plate letter in front.
  static bool IsRefusedChineseNewEnergy(char letter, std::string_view serial);

  /// Whether any entry of ForbiddenPartsCn occurs in the text.
  static bool IsForbiddenCn(std::string_view text);
};
