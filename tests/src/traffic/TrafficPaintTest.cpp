/*
 * Checks how traffic cars get their paint and their licence plates. A paint variant names a colour
 * and a finish type, and the type is looked up in a shared table to fill one material that every
 * painted slot of the car then shows. Plates depend on the selected locale and on the car
 * template, and are chosen again whenever the car is switched on.
 */
#include "traffic/TrafficModelLoad.h"

#include <gtest/gtest.h>

#include "TrafficCarTemplates.h"
#include "account/PlateVariant.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/math/Random.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"
#include "traffic/TrafficLicensePlate.h"
#include "traffic/TrafficPaints.h"
#include "traffic/TrafficPlateDetail.h"

namespace {

using engine::Color;
using engine::render::Material;

class TrafficPaintTest : public test::EngineTest {
 protected:
  /// A painted model with a renderer of two slots and one variant per colour, all of type `type`.
  TrafficModelLoad* MakeModel(const std::vector<Color>& colors, int type) {
    // Both paint entries point at the same renderer, one for each slot, so a test can see whether
    // all slots were replaced. A second call makes a new car and moves the renderer member on to
    // it.
    auto* go = engine::GameObject::Create("Car");
    renderer = go->AddComponent<engine::render::Renderer>();
    renderer->sharedMaterials = {std::make_shared<Material>("Body"), std::make_shared<Material>("Trim")};
    auto* paint = go->AddComponent<TrafficModelLoad>();
    paint->paints = {{renderer, 0}, {renderer, 1}};
    for (const Color& c : colors) paint->variants.push_back({c, type});
    return paint;
  }
  // Reads the car's own material, which is null until a paint has been applied, so call it after
  // SetColor, SetMesh or SetRandomColor.
  static Color Shown(const TrafficModelLoad& paint, const char* property) {
    return paint.material->GetColor(Material::PropertyToID(property));
  }

  engine::render::Renderer* renderer = nullptr;
};

TEST_F(TrafficPaintTest, AnIndexPastTheLastVariantPaintsTheLast) {
  std::vector<Color> colors = {Color::red(), Color::green(), Color::blue(), Color::white()};
  TrafficModelLoad* paint = MakeModel(colors, 0);
  // Four variants have the indices 0 to 3, so 200 is brought down to 3 instead of being refused or
  // wrapped round.
  paint->SetMesh(200);
  EXPECT_EQ(paint->selectedIndex, 3);
  EXPECT_EQ(Shown(*paint, "_Color"), Color::white());
  // Every painted slot shows the car's one paint material; the originals stay untouched.
  EXPECT_EQ(renderer->sharedMaterials[0], paint->material);
  EXPECT_EQ(renderer->sharedMaterials[1], paint->material);
  auto made = paint->material;
  paint->SetMesh(1);
  EXPECT_EQ(paint->material, made) << "a re-paint rewrites the same material";
  EXPECT_EQ(Shown(*paint, "_Color"), Color::green());
}

// With nothing to choose from, index 0 is returned, but no material is made and the slots keep
// what they had.
TEST_F(TrafficPaintTest, NoVariantsNoPaint) {
  TrafficModelLoad* paint = MakeModel({}, 0);
  EXPECT_EQ(paint->SetRandomColor(), 0);
  EXPECT_EQ(paint->material, nullptr);
  EXPECT_EQ(renderer->sharedMaterials[0]->name, "Body");
}

TEST_F(TrafficPaintTest, FinishesComeFromTheSharedTable) {
  auto table = TrafficPaints::Instance();
  ASSERT_TRUE(table);
  // Type 0 repeats the base colour as the second one. Type 2 shifts it: red has hue 0, and the
  // second colour has hue 0.2 at full saturation and value.
  struct Case {
    int type;
    Color second;
  } cases[] = {{0, Color::red()}, {2, Color::HSVToRGB(0.2f, 1, 1)}};
  for (const Case& c : cases) {
    // Stops the test before the lookup below could read past the end of the table.
    ASSERT_LT(c.type, static_cast<int>(table->Types.size()));
    const TrafficPaintType& finish = table->Types[static_cast<size_t>(c.type)];
    TrafficModelLoad* paint = MakeModel({Color::red()}, c.type);
    paint->SetColor(0);
    EXPECT_EQ(Shown(*paint, "_Color"), Color::red());
    EXPECT_EQ(Shown(*paint, "_Color2"), c.second) << c.type;
    EXPECT_FLOAT_EQ(paint->material->GetFloat(Material::PropertyToID("_Metallic")), finish.Metallic);
    EXPECT_FLOAT_EQ(paint->material->GetFloat(Material::PropertyToID("_CoatSmoothness")),
                    finish.ClearcoatSmoothness);
    EXPECT_FLOAT_EQ(paint->material->GetFloat(Material::PropertyToID("_Darken")), finish.Darken);
  }
  TrafficModelLoad* broken = MakeModel({Color::red()}, 99);
  broken->SetColor(0);
  EXPECT_EQ(broken->material, nullptr) << "a paint type outside the table leaves the car unpainted";
}

TEST_F(TrafficPaintTest, TheSameIndexGivesTheSameColoursOnEveryCopy) {
  auto prefab = TrafficCarTemplates::CarList()->trafficCars[0].trafficCar;
  auto* mine = engine::Instantiate(*prefab)->GetComponent<TrafficModelLoad>();
  auto* theirs = engine::Instantiate(*prefab)->GetComponent<TrafficModelLoad>();
  engine::Random::InitState(4);
  // This one byte is all that passes between the two copies; both colours must follow from it,
  // with no random draw on the receiving side.
  std::uint8_t index = mine->SetRandomColor();
  theirs->SetMesh(index);
  EXPECT_EQ(Shown(*mine, "_Color"), Shown(*theirs, "_Color"));
  EXPECT_EQ(Shown(*mine, "_Color2"), Shown(*theirs, "_Color2"));
}

class TrafficPlateTest : public test::EngineTest {};

TEST_F(TrafficPlateTest, PlatesFollowTheRegionAndKeepTheirModelWithinIt) {
  // The type depends on the locale and on the shape of the plate: the two "ru" rows differ only in
  // the square flag, which picks template 3 instead of 0.
  struct Case {
    const char* locale;
    bool square;
    const char* type;
  } cases[] = {{"ru", false, "rus2"}, {"ru", true, "rusj2"}, {"en-US", false, "eu1"}, {"ca", false, "us1"}};
  for (const Case& c : cases) {
    // Set before the car is made, because the plate is already chosen by the time Instantiate
    // returns.
    engine::LocalizationSettings::SetSelectedLocale({c.locale, c.locale});
    auto prefab = TrafficCarTemplates::CarList()->trafficCars[c.square ? 3 : 0].trafficCar;
    engine::GameObject* car = engine::Instantiate(*prefab);
    auto* plate = car->GetComponent<TrafficLicensePlate>();
    EXPECT_EQ(plate->holder.c, c.type) << c.locale;
    if (std::string(c.locale) == "ru") {
      EXPECT_TRUE(plate->holder.t.ends_with(" 77")) << plate->holder.t;
    }
    auto details = car->GetComponentsInChildren<TrafficPlateDetail>();
    ASSERT_EQ(details.size(), 2u);
    for (auto* detail : details) {
      ASSERT_TRUE(detail->variant);
      EXPECT_EQ(detail->wasType, c.type);
    }
    // Re-use from the pool: a new plate of the same type keeps the mounted model.
    engine::Ref<PlateVariant> mounted = details[0]->variant;
    // Switching off and on is what a pooled car goes through between two uses, and it makes the
    // plate choose anew.
    car->SetActive(false);
    car->SetActive(true);
    EXPECT_TRUE(mounted);
    EXPECT_EQ(details[0]->variant, mounted);
    // The region changed between two uses: the new type's model is mounted at once.
    engine::LocalizationSettings::SetSelectedLocale({"ru", "ru"});
    // The "ru" rows are left out, as the locale does not change for them and their model has no
    // reason to be replaced. For the others the held reference turns false once its model is
    // destroyed.
    if (std::string(c.locale) != "ru") {
      car->SetActive(false);
      car->SetActive(true);
      EXPECT_EQ(details[0]->wasType, "rus2");
      EXPECT_TRUE(details[0]->variant);
      EXPECT_FALSE(mounted) << "the old type's model is gone";
    }
    engine::Object::DestroyImmediate(car);
  }
}

}  // namespace
