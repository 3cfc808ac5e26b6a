/*
 * Turns a region code and a powertrain into a plate, either a fixed placeholder or a random one.
 * Both routes test the code in the same order, US, then Russian, then Chinese, and fall back to
 * the European type. A random plate takes two steps: PlanRandom settles the type and what
 * surrounds the serial, then Finish joins that with a serial generated for the type. The overloads
 * without a list of plate types fetch it from PlateData and forward to those that take one.
 */
#include "account/PlateHelper.h"

#include <unicode/locid.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "account/PlateData.h"
#include "account/PlateGenerators.h"
#include "engine/math/RandomGenerator.h"
#include "engine/localization/LocalizationSettings.h"

namespace {

// Matched exactly and case-sensitively, so a code must arrive in upper case, as
// RegionCodeFromLocale returns it.
constexpr std::array<std::string_view, 12> kRusRegions = {"RU", "UA", "BY", "KZ", "UZ", "AM",
                                                          "AZ", "KG", "TJ", "TM", "MD", "GE"};

bool IsUsRegion(std::string_view code) { return code == "US" || code == "CA"; }

// The plate type and suffix of a random plate, or the Chinese plate itself.
struct RandomPlan {
  // The defaults describe the European plate, so a code that matches no branch of PlanRandom needs
  // no handling of its own.
  std::string type = "eu1";
  std::string suffix;
  // Makes Finish put a province in front of the serial; the suffix is then ignored.
  bool chinese = false;
};

RandomPlan PlanRandom(std::string_view code, std::string_view ruRegion, Powertrain powertrain,
                      std::span<const std::string> listedPlates) {
  RandomPlan plan;
  if (IsUsRegion(code)) {
    plan.type = "us1";
  } else if (PlateHelper::IsRusRegion(code)) {
    // The region is settled before the type because its length decides the type.
    std::string region = ruRegion.empty() ? PlateGenerators::RandomRegionRu() : std::string(ruRegion);
    // Region "777" has three characters and gives "rus3" with the suffix " 777"; "77" gives "rus2"
    // with " 77".
    plan.type = region.size() > 2 ? "rus3" : "rus2";
    plan.suffix = " " + region;
  } else if (PlateHelper::IsChinaRegion(code) && PlateHelper::IsChinaPlateAvailable(powertrain, listedPlates)) {
    // Reached only when the list holds this type; otherwise a Chinese code keeps the European
    // default.
    plan.type = PlateHelper::ChinaPlateType(powertrain);
    plan.chinese = true;
  }
  return plan;
}

// The plate data's types; none while the asset is missing.
std::span<const std::string> Listed(const std::shared_ptr<const PlateData>& data) {
  // The span borrows the vector inside the plate data. Callers pass the shared pointer and use the
  // span within one expression, which keeps the data alive for the whole call; a span stored in a
  // local would lose that guarantee.
  return data ? std::span<const std::string>(data->plateNames) : std::span<const std::string>();
}

// With the suffix " 77" the serial "A 042 BC" becomes "A 042 BC 77". A Chinese serial gets its
// province and a space in front instead.
PlateHolder Finish(const RandomPlan& plan, std::string serial) {
  if (plan.chinese) return PlateHolder(plan.type, PlateGenerators::RandomProvinceCn() + " " + serial);
  return PlateHolder(plan.type, serial + plan.suffix);
}

}  // namespace

std::string PlateHelper::GetRegionCode() {
  // Without a selected locale the empty code passes through and comes back as "RU".
  const auto locale = engine::LocalizationSettings::SelectedLocale();
  return RegionCodeFromLocale(locale ? locale->code : std::string());
}

std::string PlateHelper::RegionCodeFromLocale(std::string_view localeCode) {
  std::string language;
  if (!localeCode.empty()) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(icu::StringPiece(localeCode.data(), static_cast<int32_t>(localeCode.size())), status);
    // A failed parse leaves the language empty, so it ends in the same "RU" fallback as an empty
    // code. Script and country are dropped: "zh-Hans" gives "ZH".
    if (U_SUCCESS(status) && !locale.isBogus()) language = locale.getLanguage();
  }
  if (language.empty()) return "RU";
  // Only a to z are shifted, so the result does not depend on the process's C locale as toupper
  // would.
  std::transform(language.begin(), language.end(), language.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  return language;
}

bool PlateHelper::IsRusRegion(std::string_view code) {
  return std::find(kRusRegions.begin(), kRusRegions.end(), code) != kRusRegions.end();
}

bool PlateHelper::IsChinaRegion(std::string_view code) { return code == "ZH" || code == "CN"; }

std::string PlateHelper::ChinaPlateType(Powertrain powertrain) {
  switch (powertrain) {
    case Powertrain::Hybrid: return "cn3";
    case Powertrain::Electric: return "cn2";
    default: return "cn1";
  }
}

// Must branch like ChinaPlateType: the "cn2" and "cn3" serials have an energy letter before five
// digits, "cn1" has the five digits alone.
std::string PlateHelper::ChinaPlaceholderSerial(Powertrain powertrain) {
  switch (powertrain) {
    case Powertrain::Hybrid: return "F00000";
    case Powertrain::Electric: return "D00000";
    default: return "00000";
  }
}

bool PlateHelper::IsChinaGreenPlate(std::string_view plateType) { return plateType == "cn2" || plateType == "cn3"; }

bool PlateHelper::IsChinaPlateAvailable(Powertrain powertrain) {
  return IsChinaPlateAvailable(powertrain, Listed(PlateData::Instance()));
}

bool PlateHelper::IsChinaPlateAvailable(Powertrain powertrain, std::span<const std::string> listedPlates) {
  // An empty list holds nothing, so while the plate data is missing Chinese codes get European
  // plates.
  return std::find(listedPlates.begin(), listedPlates.end(), ChinaPlateType(powertrain)) != listedPlates.end();
}

PlateHolder PlateHelper::GetLicensePlateByRegion(std::string_view code, Powertrain powertrain) {
  return GetLicensePlateByRegion(code, powertrain, Listed(PlateData::Instance()));
}

PlateHolder PlateHelper::GetLicensePlateByRegion(std::string_view code, Powertrain powertrain,
                                                 std::span<const std::string> listedPlates) {
  if (IsUsRegion(code)) return PlateHolder("us1", "ooo000");
  if (IsRusRegion(code)) return PlateHolder("rus2", "o 000 oo 00");
  if (!IsChinaRegion(code) || !IsChinaPlateAvailable(powertrain, listedPlates)) return PlateHolder("eu1", "oo000oo");
  // For an electric car the text is the first province, then "A", then "D00000", separated by
  // single spaces.
  return PlateHolder(ChinaPlateType(powertrain),
                     std::string(PlateGenerators::ProvincesCn[0]) + " A " + ChinaPlaceholderSerial(powertrain));
}

PlateHolder PlateHelper::GetRandomLicensePlateByRegion(std::string_view code, std::string_view ruRegion,
                                                       Powertrain powertrain) {
  return GetRandomLicensePlateByRegion(code, ruRegion, powertrain, Listed(PlateData::Instance()));
}

PlateHolder PlateHelper::GetRandomLicensePlateByRegion(std::string_view code, std::string_view ruRegion,
                                                       Powertrain powertrain,
                                                       std::span<const std::string> listedPlates) {
  RandomPlan plan = PlanRandom(code, ruRegion, powertrain, listedPlates);
  return Finish(plan, PlateGenerators::Generate(plan.type));
}

PlateHolder PlateHelper::GetRandomLicensePlateByRegion(std::string_view code, std::string_view ruRegion,
                                                       Powertrain powertrain, std::span<const std::string> listedPlates,
                                                       engine::RandomGenerator& random) {
  // The given generator decides only the serial. A Russian plate with a given region is therefore
  // repeatable from the generator's state, while an empty ruRegion or a Chinese plate still varies
  // with the global source.
  RandomPlan plan = PlanRandom(code, ruRegion, powertrain, listedPlates);
  return Finish(plan, PlateGenerators::Generate(plan.type, random));
}
