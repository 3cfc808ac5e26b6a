/*
 * Checks how a plate's text is cut at spaces, given mspace tags and written to the text parts of a
 * plate template. PartTexts is tested alone, as a static function that needs no scene. The other
 * tests place a template, set its mono, split and spacing fields, call Change and read the parts
 * back. Change goes by the fields as they are at that moment, so they are set before it.
 */
#include "account/PlateVariant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/PlateData.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

namespace {

using Texts = std::vector<std::string>;

class PlateVariantTest : public test::EngineTest {
 protected:
  // A template of the shipped plate data, placed in the scene.
  static PlateVariant* Place(std::string_view plateType) {
    const auto data = PlateData::Instance();
    // Missing plate data ends in null, which each test catches with ASSERT_NE before it touches
    // the template.
    if (!data) return nullptr;
    // A negative index would become a huge number in the cast, and at() throws on that instead of
    // reading outside the list.
    const auto& prefab = data->plateVariants.at(static_cast<size_t>(data->GetIndex(plateType)));
    return engine::InstantiateAs<PlateVariant>(*prefab);
  }

  static Texts Shown(const PlateVariant& variant) {
    Texts texts;
    // A part whose object was destroyed tests as false. The marker holds its place, so the parts
    // after it still line up with the expected list.
    for (const auto& part : variant.parts) texts.push_back(part ? part->text() : "<gone>");
    return texts;
  }
};

TEST_F(PlateVariantTest, PartTextsSplitAtSpacesAndTagEachGroup) {
  const std::vector<float> one{0.5f};
  const std::vector<float> three{0.62f, 0.55f, 1.0f};
  // With no spacing values the tags are still written, with a width of 0.
  const std::vector<float> none{};
  const struct {
    const char* text;
    size_t parts;
    bool mono;
    // Wins over mono: the text comes back whole, without tags and as a single element, even when
    // three parts are asked for.
    bool noSplit;
    const std::vector<float>* spacing;
    Texts expected;
  } cases[] = {
      {"A 042 BC 77", 4, true, false, &three,
       {"<mspace=0.62>A", "<mspace=0.55>042", "<mspace=1>BC", "<mspace=0.62>77"}},  // short list: first value
      {"A 042 BC 77", 2, false, false, &one, {"A", "042"}},                          // surplus groups not shown
      {"ooo000", 3, false, false, &one, {"ooo000", "", ""}},                         // missing groups are empty
      {"ooo000", 2, true, false, &one, {"<mspace=0.5>ooo000", "<mspace=0.5>"}},
      {"A  B", 3, false, false, &one, {"A", "", "B"}},                               // empty groups kept
      {"AB 042 CD", 3, true, true, &three, {"AB 042 CD"}},                           // whole text, first part only
      {"AB 042 CD", 0, true, true, &three, {}},
      {"A B", 0, true, false, &three, {}},
      {"A B", 2, true, false, &none, {"<mspace=0>A", "<mspace=0>B"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlateVariant::PartTexts(c.text, c.parts, c.mono, c.noSplit, *c.spacing), c.expected) << c.text;
  }
}

TEST_F(PlateVariantTest, ChangeShowsThePlateOnItsParts) {
  PlateVariant* russian = Place("rus2");
  ASSERT_NE(russian, nullptr);
  // Without mono the parts hold the bare groups, so the expected texts need no tags.
  russian->enableMono = false;
  russian->Change({"rus2", "A 042 BC 77"});
  EXPECT_EQ(Shown(*russian), (Texts{"A", "042", "BC", "77"}));
  russian->Change({"rus2", "o 000 oo"});
  EXPECT_EQ(Shown(*russian), (Texts{"o", "000", "oo", ""})) << "the last text written is replaced";

  russian->enableMono = true;
  // One value has to serve all four parts, the fourth included.
  russian->spacing = {0.75f};
  russian->Change({"rus2", "A 042 BC 777"});
  EXPECT_EQ(Shown(*russian)[3], "<mspace=0.75>777");
}

TEST_F(PlateVariantTest, WholeTextLeavesTheOtherPartsAlone) {
  PlateVariant* variant = Place("rus2");
  ASSERT_NE(variant, nullptr);
  variant->enableMono = false;
  variant->Change({"rus2", "A 042 BC 77"});
  variant->disableSplit = true;
  // The plate's type differs from the template's, and its text is shown all the same. Only the
  // first part is written, so the other three keep their groups from the plate before.
  variant->Change({"eu1", "AB 042 CD"});
  EXPECT_EQ(Shown(*variant), (Texts{"AB 042 CD", "042", "BC", "77"}));
}

TEST_F(PlateVariantTest, MissingPartsAreSkipped) {
  PlateVariant* variant = Place("cn2");
  ASSERT_NE(variant, nullptr);
  ASSERT_EQ(variant->parts.size(), 3u);
  variant->enableMono = false;
  // DestroyImmediate acts within the call, so the Change that follows already meets a dead part at
  // index 1. The third group must still go to the third part and not move up.
  engine::Object::DestroyImmediate(variant->parts[1]->gameObject());
  variant->Change({"cn2", "京 A D12345"});
  EXPECT_EQ(Shown(*variant), (Texts{"京", "<gone>", "D12345"}));

  variant->parts.clear();
  variant->Change({"cn2", "京 A D12345"});  // a template without parts shows nothing
}

}  // namespace
