/*
 * Checks the plate data asset, which pairs plate type names with layout templates by position, and
 * how the plate helper picks types from it. The shipped asset is tested first: its templates are
 * instantiated and their part counts compared with the groups in generated and placeholder texts.
 * The other tests write small assets of their own to a temporary folder before asking for the
 * data, to cover unlisted types, missing Chinese types and unreadable files. Where the asset
 * offers no suitable Chinese plate, the helper is expected to answer with a European one.
 */
#include "account/PlateData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "account/PlateGenerators.h"
#include "account/PlateHelper.h"
#include "account/PlateVariant.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataPaths.h"
#include "support/EngineTest.h"

namespace {

const char* const kPlateTypes[] = {"rus2", "rus3", "rusj2", "rusj3", "us1", "eu1", "cn1", "cn2", "cn3"};

// Counts spaces and adds one, so "A 042 BC" has 3 groups. Text without a space, even empty text,
// counts as one.
size_t GroupCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), ' ')) + 1; }

class PlateDataTest : public test::EngineTest {
 protected:
  // Points the resources at a folder of the test's own holding only this plate data (none when empty).
  void UsePlateData(const std::string& json) {
    const auto assets = dataDir() / "assets";
    std::filesystem::create_directories(assets);
    // Removes what an earlier call in the same test wrote; otherwise an empty json would leave the
    // old asset in place.
    std::filesystem::remove(assets / "Plate Data.json");
    if (!json.empty()) std::ofstream(assets / "Plate Data.json") << json;
    engine::DataPaths::SetAssetsDir(assets);
  }
};

TEST_F(PlateDataTest, ShippedAssetHasATemplateForEveryPlateType) {
  const auto data = PlateData::Instance();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(PlateData::Instance(), data) << "loaded once";
  // The lists are matched by index, so unequal lengths would leave a name without a template or a
  // template without a name.
  ASSERT_EQ(data->plateNames.size(), data->plateVariants.size());
  for (const char* type : kPlateTypes) {
    ASSERT_TRUE(data->Contains(type)) << type;
    const int index = data->GetIndex(type);
    // GetIndex also answers for unlisted types, so the name at the returned index is compared to
    // prove a real match.
    EXPECT_EQ(data->plateNames[static_cast<size_t>(index)], type);
    PlateVariant* variant = engine::InstantiateAs<PlateVariant>(*data->plateVariants[static_cast<size_t>(index)]);
    ASSERT_NE(variant, nullptr) << type;
    ASSERT_FALSE(variant->parts.empty()) << type;
    EXPECT_FALSE(variant->spacing.empty()) << type;

    // Every plate of the type, placeholder or random, has one group per part.
    if (variant->disableSplit) continue;
    // The generator returns only the serial, so the region or province is added here as on a full
    // plate. "T 784 MA" with " 77" gives 4 groups, and a Chinese "X 44600" with its province in
    // front gives 3.
    std::string random = PlateGenerators::Generate(type);
    if (std::string(type).starts_with("rus")) random += std::string(type).ends_with("3") ? " 777" : " 77";
    if (std::string(type).starts_with("cn")) random = std::string(PlateGenerators::ProvincesCn[0]) + " " + random;
    EXPECT_EQ(GroupCount(random), variant->parts.size()) << type << ": " << random;
  }
  for (const char* region : {"US", "RU", "EN", "ZH"}) {
    // The holder's c selects the template and its t is the text that has to fill that template's
    // parts.
    const PlateHolder placeholder = PlateHelper::GetLicensePlateByRegion(region, Powertrain::Electric);
    PlateVariant* variant =
        engine::InstantiateAs<PlateVariant>(*data->plateVariants[static_cast<size_t>(data->GetIndex(placeholder.c))]);
    if (!variant->disableSplit) {
      EXPECT_EQ(GroupCount(placeholder.t), variant->parts.size()) << placeholder.t;
    }
  }
}

TEST_F(PlateDataTest, UnlistedTypesUseTheFirstTemplate) {
  // "cn2" is listed twice to show that the first entry wins, and its three parts let the order of
  // the created children be checked.
  UsePlateData(R"({"plateNames": ["eu1", "cn2", "cn2"],
                   "plateVariants": [{"name": "E", "parts": ["S"]}, {"name": "C", "parts": ["P", "L", "S"]},
                                     {"name": "C2", "parts": ["S"]}]})");
  const auto data = PlateData::Instance();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetIndex("cn2"), 1) << "the first of equal entries";
  EXPECT_EQ(data->GetIndex("cn1"), 0);
  EXPECT_EQ(data->GetIndex(""), 0);
  EXPECT_FALSE(data->Contains("CN2"));

  PlateVariant* variant = engine::InstantiateAs<PlateVariant>(*data->plateVariants[1]);
  ASSERT_NE(variant, nullptr);
  // Only the root of the copy gets the "(Clone)" suffix; the part checked below keeps its plain
  // name.
  EXPECT_EQ(variant->gameObject()->name(), "C(Clone)");
  EXPECT_TRUE(variant->enableMono) << "defaults for what the asset leaves out";
  EXPECT_FALSE(variant->disableSplit);
  EXPECT_EQ(variant->spacing, std::vector<float>{0.0f});
  ASSERT_EQ(variant->parts.size(), 3u);
  EXPECT_EQ(variant->parts[2]->gameObject()->name(), "S");
}

TEST_F(PlateDataTest, ChinesePlatesOnlyWhereTheAssetListsThem) {
  // Without "cn1" a petrol car has no Chinese plate and falls back to "eu1", while an electric car
  // still gets "cn2".
  UsePlateData(R"({"plateNames": ["eu1", "cn2"], "plateVariants": [{"name": "E"}, {"name": "C"}]})");
  EXPECT_FALSE(PlateHelper::IsChinaPlateAvailable(Powertrain::Petrol));
  EXPECT_TRUE(PlateHelper::IsChinaPlateAvailable(Powertrain::Electric));
  EXPECT_EQ(PlateHelper::GetLicensePlateByRegion("ZH", Powertrain::Petrol), PlateHolder("eu1", "oo000oo"));
  EXPECT_EQ(PlateHelper::GetLicensePlateByRegion("ZH", Powertrain::Electric).c, "cn2");
  // Random plates accept "CN" for the region, where the placeholders above are asked for with
  // "ZH".
  EXPECT_EQ(PlateHelper::GetRandomLicensePlateByRegion("CN", "", Powertrain::Petrol).c, "eu1");
  EXPECT_EQ(PlateHelper::GetRandomLicensePlateByRegion("CN", "", Powertrain::Electric).c, "cn2");
}

TEST_F(PlateDataTest, MissingOrBrokenAssetReadsAsNoneAndListsNothing) {
  // Three ways to have no data: no file, text that is not JSON, and valid JSON whose root is an
  // array instead of an object.
  for (const char* json : {"", "{not json", "[1, 2]"}) {
    Restart();
    UsePlateData(json);
    EXPECT_EQ(PlateData::Instance(), nullptr) << json;
    // The second request must fail in the same way, not hand out a half-filled object left by the
    // first.
    EXPECT_EQ(PlateData::Instance(), nullptr) << json;
    EXPECT_FALSE(PlateHelper::IsChinaPlateAvailable(Powertrain::Electric));
    EXPECT_EQ(PlateHelper::GetLicensePlateByRegion("ZH", Powertrain::Electric), PlateHolder("eu1", "oo000oo"));
    EXPECT_EQ(PlateHelper::GetRandomLicensePlateByRegion("ZH", "", Powertrain::Hybrid).c, "eu1");
    // American and Russian plates do not depend on the asset, so they come out as usual.
    EXPECT_EQ(PlateHelper::GetLicensePlateByRegion("CA", Powertrain::Petrol), PlateHolder("us1", "ooo000"));
    EXPECT_EQ(PlateHelper::GetRandomLicensePlateByRegion("RU", "77", Powertrain::Petrol).c, "rus2");
  }
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "[PlateData]"));
}

TEST_F(PlateDataTest, MissingAssetIsReportedOnceAndLoadedWhenItAppears) {
  UsePlateData("");
  EXPECT_EQ(PlateData::Instance(), nullptr);
  EXPECT_EQ(PlateData::Instance(), nullptr);
  // Two failed requests leave one error, so repeated lookups do not fill the log.
  EXPECT_EQ(log().Count(engine::LogType::Error), 1);
  // No restart comes in between: a failed load must not be remembered as final, or the asset added
  // here would go unnoticed.
  UsePlateData(R"({"plateNames": ["cn1"], "plateVariants": [{"name": "C"}]})");
  ASSERT_NE(PlateData::Instance(), nullptr);
  EXPECT_TRUE(PlateHelper::IsChinaPlateAvailable(Powertrain::Petrol));
}

}  // namespace
