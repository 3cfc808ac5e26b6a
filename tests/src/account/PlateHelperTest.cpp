/*
 * Checks the way from a locale to a region code, from region code and powertrain to a plate type
 * with its placeholder text, and the random plates drawn along the same lines. The list of plate
 * types passed in says which types are on offer, so a list without cn1 is how the fallback to eu1
 * is reached. Draws whose text is inspected take a generator with a fixed seed, which keeps them
 * repeatable. The last test covers the plate value alone: equality, hash and JSON form.
 */
#include "account/PlateHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unordered_set>

#include "account/PlateGenerators.h"
#include "engine/math/RandomGenerator.h"
#include "engine/data/DataPaths.h"
#include "engine/data/JsonUtility.h"
#include "engine/localization/LocalizationSettings.h"
#include "support/EngineTest.h"

namespace {

class PlateHelperTest : public test::EngineTest {};

const std::vector<std::string> kAllPlates = {"rus2", "rus3", "rusj2", "rusj3", "us1", "eu1", "cn1", "cn2", "cn3"};
// Lacks cn1 but keeps cn2 and cn3, so a Chinese petrol car finds no type of its own here while
// hybrid and electric cars still do.
const std::vector<std::string> kNoChinesePetrol = {"rus2", "us1", "eu1", "cn2", "cn3"};
// Default Chinese plates begin with the first entry of the province table, so the expected texts
// are built from that entry instead of a literal.
const std::string kFirstProvince(PlateGenerators::ProvincesCn[0]);

TEST_F(PlateHelperTest, RegionCodeIsTheLocalesLanguageInUpperCase) {
  // Only the part before the hyphen counts: pt-BR gives PT, not BR. A locale without a usable
  // language, such as "!!", falls back to RU.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ru", "RU"}, {"zh-Hans", "ZH"}, {"en-US", "EN"}, {"pt-BR", "PT"}, {"ca", "CA"},
      {"uk", "UK"}, {"", "RU"},        {"!!", "RU"},
  };
  for (const auto& [locale, code] : cases) EXPECT_EQ(PlateHelper::RegionCodeFromLocale(locale), code) << locale;
}

TEST_F(PlateHelperTest, RegionCodeAndPlateFollowTheSelectedLocale) {
  // Stored plates depend on the language-code quirk: Catalan ("CA") drives with United States plates.
  const struct {
    const char* locale;
    const char* region;
    const char* plateType;
  } cases[] = {
      {"ca", "CA", "us1"}, {"ru", "RU", "rus2"}, {"kk", "KK", "eu1"},  // Kazakh is "KK", never mapped to "KZ"
      {"zh-Hans", "ZH", "cn1"}, {"en-US", "EN", "eu1"}, {"uk", "UK", "eu1"}, {"", "RU", "rus2"},
  };
  for (const auto& c : cases) {
    engine::LocalizationSettings::SetSelectedLocale({c.locale, c.locale});
    EXPECT_EQ(PlateHelper::GetRegionCode(), c.region) << c.locale;
    // No list of types is passed here, yet ZH with petrol must yield cn1, so the default has to
    // offer the Chinese petrol plate.
    EXPECT_EQ(PlateHelper::GetLicensePlateByRegion(PlateHelper::GetRegionCode(), Powertrain::Petrol).c, c.plateType)
        << c.locale;
  }
}

TEST_F(PlateHelperTest, RegionCodeFromTheSystemLocaleOrRussianWithoutOne) {
  engine::LocalizationSettings::SetSystemLocaleCode("ru-RU");
  EXPECT_EQ(PlateHelper::GetRegionCode(), "RU");
  // The restart drops the system locale set above.
  Restart();
  EXPECT_EQ(PlateHelper::GetRegionCode(), "EN") << "the system default";

  // No locales at all: no selected locale.
  Restart();
  // With no locale data to be found there is nothing to select, and the answer must then be RU,
  // not the EN that the system default gave above.
  engine::DataPaths::SetAssetsDir(dataDir() / "no assets");
  ASSERT_FALSE(engine::LocalizationSettings::SelectedLocale().has_value());
  EXPECT_EQ(PlateHelper::GetRegionCode(), "RU");
}

TEST_F(PlateHelperTest, RegionListsAreExactAndCaseSensitive) {
  for (const char* code : {"RU", "UA", "BY", "KZ", "UZ", "AM", "AZ", "KG", "TJ", "TM", "MD", "GE"}) {
    EXPECT_TRUE(PlateHelper::IsRusRegion(code)) << code;
  }
  // UK is the language code of Ukrainian, while the list holds the country code UA. A Ukrainian
  // locale is therefore outside this list and gets eu1, as the locale test above expects.
  for (const char* code : {"ru", "UK", "", "RUS", "EN"}) EXPECT_FALSE(PlateHelper::IsRusRegion(code)) << code;
  EXPECT_TRUE(PlateHelper::IsChinaRegion("ZH"));
  EXPECT_TRUE(PlateHelper::IsChinaRegion("CN"));
  EXPECT_FALSE(PlateHelper::IsChinaRegion("zh"));
}

TEST_F(PlateHelperTest, ChinesePlateTypesFollowThePowertrain) {
  struct Case {
    Powertrain powertrain;
    const char* type;
    const char* serial;
    bool green;
  };
  // The serial's first character follows the powertrain: F for hybrid, D for electric, no letter
  // for petrol. The letter comes on top of the five digits, so green serials have six characters.
  for (const Case& c : {Case{Powertrain::Petrol, "cn1", "00000", false}, Case{Powertrain::Hybrid, "cn3", "F00000", true},
                        Case{Powertrain::Electric, "cn2", "D00000", true}}) {
    EXPECT_EQ(PlateHelper::ChinaPlateType(c.powertrain), c.type);
    EXPECT_EQ(PlateHelper::ChinaPlaceholderSerial(c.powertrain), c.serial);
    EXPECT_EQ(PlateHelper::IsChinaGreenPlate(c.type), c.green);
  }
  // Availability is asked for the one type that fits the powertrain, not for Chinese plates in
  // general: cn3 is listed, cn1 is not.
  EXPECT_TRUE(PlateHelper::IsChinaPlateAvailable(Powertrain::Hybrid, kNoChinesePetrol));
  EXPECT_FALSE(PlateHelper::IsChinaPlateAvailable(Powertrain::Petrol, kNoChinesePetrol));
}

TEST_F(PlateHelperTest, DefaultPlateOfEachRegion) {
  struct Case {
    const char* code;
    Powertrain powertrain;
    const std::vector<std::string>* listed;
    PlateHolder expected;
  };
  // In the last row ZH with petrol asks for cn1, which the list lacks. The result is the European
  // type together with the European placeholder, not one of the Chinese types that are still
  // listed.
  const std::vector<Case> cases = {
      {"US", Powertrain::Petrol, &kAllPlates, {"us1", "ooo000"}},
      {"CA", Powertrain::Electric, &kAllPlates, {"us1", "ooo000"}},  // Catalan gets US plates
      {"RU", Powertrain::Petrol, &kAllPlates, {"rus2", "o 000 oo 00"}},
      {"GE", Powertrain::Hybrid, &kAllPlates, {"rus2", "o 000 oo 00"}},
      {"EN", Powertrain::Petrol, &kAllPlates, {"eu1", "oo000oo"}},
      {"ZH", Powertrain::Petrol, &kAllPlates, {"cn1", kFirstProvince + " A 00000"}},
      {"CN", Powertrain::Electric, &kAllPlates, {"cn2", kFirstProvince + " A D00000"}},
      {"ZH", Powertrain::Hybrid, &kAllPlates, {"cn3", kFirstProvince + " A F00000"}},
      {"ZH", Powertrain::Petrol, &kNoChinesePetrol, {"eu1", "oo000oo"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlateHelper::GetLicensePlateByRegion(c.code, c.powertrain, *c.listed), c.expected) << c.code;
  }
}

TEST_F(PlateHelperTest, RussianRandomPlateCarriesItsRegion) {
  engine::RandomGenerator random(3);
  // The length of the region picks the type: three digits need rus3, two digits rus2.
  for (const auto& [region, type] : std::vector<std::pair<std::string, std::string>>{{"777", "rus3"}, {"77", "rus2"}}) {
    PlateHolder plate = PlateHelper::GetRandomLicensePlateByRegion("RU", region, Powertrain::Petrol, kAllPlates, random);
    EXPECT_EQ(plate.c, type);
    // In a text like "A 042 BC 77" nine characters come before the region, the ninth being the
    // space at index 8. Region 777 therefore gives 12 characters and region 77 gives 11.
    ASSERT_EQ(plate.t.size(), 9 + region.size());
    EXPECT_EQ(plate.t.substr(8), " " + region);
  }
  // No region given: one of the table, the type following its length.
  std::unordered_set<std::string> types;
  // Regions of both lengths have to turn up for the count of two types at the end, hence the many
  // draws. The fixed seed keeps the outcome the same on each run.
  for (int i = 0; i < 200; ++i) {
    PlateHolder plate = PlateHelper::GetRandomLicensePlateByRegion("KZ", "", Powertrain::Petrol, kAllPlates, random);
    std::string region = plate.t.substr(9);
    EXPECT_NE(std::find(PlateGenerators::RegionCodes.begin(), PlateGenerators::RegionCodes.end(), region),
              PlateGenerators::RegionCodes.end())
        << plate.t;
    EXPECT_EQ(plate.c, region.size() > 2 ? "rus3" : "rus2");
    types.insert(plate.c);
  }
  EXPECT_EQ(types.size(), 2u);
}

TEST_F(PlateHelperTest, RandomPlateOfOtherRegions) {
  engine::RandomGenerator random(5);
  PlateHolder electric = PlateHelper::GetRandomLicensePlateByRegion("ZH", "", Powertrain::Electric, kAllPlates, random);
  EXPECT_EQ(electric.c, "cn2");
  // Province character (three bytes of UTF-8), space, letter, space, D and five more.
  ASSERT_EQ(electric.t.size(), 3u + 1 + 1 + 1 + 6);
  EXPECT_NE(std::find(PlateGenerators::ProvincesCn.begin(), PlateGenerators::ProvincesCn.end(), electric.t.substr(0, 3)),
            PlateGenerators::ProvincesCn.end());
  // Positions count bytes: the province takes 0 to 2, the first space is at 3 and the letter at 4,
  // so the second space and the D are at 5 and 6.
  EXPECT_EQ(electric.t.substr(3, 1), " ");
  EXPECT_EQ(electric.t.substr(5, 2), " D");

  PlateHolder petrolNoCn1 = PlateHelper::GetRandomLicensePlateByRegion("ZH", "", Powertrain::Petrol, kNoChinesePetrol, random);
  EXPECT_EQ(petrolNoCn1.c, "eu1");
  // Nine characters fit the form "AB 042 CD". The placeholder oo000oo has only seven, so a drawn
  // plate cannot be mistaken for the default one.
  EXPECT_EQ(petrolNoCn1.t.size(), 9u);

  EXPECT_EQ(PlateHelper::GetRandomLicensePlateByRegion("CA", "77", Powertrain::Petrol, kAllPlates, random).c, "us1");
  PlateHolder european = PlateHelper::GetRandomLicensePlateByRegion("DE", "77", Powertrain::Petrol, kAllPlates, random);
  EXPECT_EQ(european.c, "eu1");
  EXPECT_EQ(european.t.size(), 9u) << "the Russian region is never added to other plates";
  // The generator may be left out. Only the type is checked then, as the text is not repeatable.
  EXPECT_EQ(PlateHelper::GetRandomLicensePlateByRegion("EN", "", Powertrain::Petrol, kAllPlates).c, "eu1");
}

TEST_F(PlateHelperTest, HolderEqualityHashAndTextForm) {
  const PlateHolder plate("rus2", "A 042 BC 77");
  EXPECT_EQ(plate, PlateHolder("rus2", "A 042 BC 77"));
  EXPECT_NE(plate, PlateHolder("rusj2", "A 042 BC 77"));  // same text, other type
  EXPECT_NE(plate, PlateHolder("rus2", "A 042 BC 78"));
  // Both pairs join to "abc", so equality must compare field by field and not the joined text.
  EXPECT_NE(PlateHolder("ab", "c"), PlateHolder("a", "bc"));
  EXPECT_EQ(std::hash<PlateHolder>{}(plate), std::hash<PlateHolder>{}(PlateHolder("rus2", "A 042 BC 77")));
  // Swapped fields must hash differently. A symmetric mix, such as a plain XOR of the two string
  // hashes, would fail here.
  EXPECT_NE(std::hash<PlateHolder>{}(PlateHolder("x", "y")), std::hash<PlateHolder>{}(PlateHolder("y", "x")));

  EXPECT_EQ(engine::JsonUtility::ToJson(plate), R"({"c":"rus2","t":"A 042 BC 77"})");
  // Reading goes by key, so the order of the keys does not matter, and the province character must
  // come through unchanged.
  EXPECT_EQ(engine::JsonUtility::FromJson<PlateHolder>(R"({"t":"京 A 00000","c":"cn1"})"),
            PlateHolder("cn1", "京 A 00000"));
}

}  // namespace
