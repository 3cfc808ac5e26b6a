/*
 * Checks how much fog remains inside closed boxes such as tunnels. GetFogFreeDistance looks at all
 * enabled, active volumes and gives a distance f from the camera to an opening, and FogFactor
 * turns it into a share d / (f + d) for a match distance d. The last test runs the same sums
 * through the weather and the scene's fog density. Because the lookup is static, volumes left over
 * from one case would change the next.
 */
#include "weather/ClosedSpaceFogVolume.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "src/weather/WeatherTestScene.h"
#include "support/EngineTest.h"

namespace {

using engine::Vector3;
using Weather::ClosedSpaceFogVolume;
using Faces = ClosedSpaceFogVolume::OpenFaces;

class ClosedSpaceFogTest : public test::EngineTest {
 protected:
  // As the table below shows, Faces(48) opens the two ends along the box's own z axis, the usual
  // shape of a tunnel.
  ClosedSpaceFogVolume* Volume(const Vector3& at, const Vector3& size, Faces faces = Faces(48),
                               const Vector3& scale = Vector3::one(), float yaw = 0) {
    engine::GameObject* go = engine::GameObject::Create("Tunnel");
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale(scale);
    go->transform()->SetEulerAngles({0, yaw, 0});
    auto* volume = go->AddComponent<ClosedSpaceFogVolume>();
    volume->size = size;
    volume->openFaces = faces;
    return volume;
  }
};

// The distance to an open face is divided by a weight that runs from 1 when looking straight at it
// to 0.25 when looking away, and the smallest quotient wins. A side view weighs 0.25 + 0.75 / 2 =
// 0.625, so 100 m becomes 160. Looking back from 30 m before the far end gives 30 / 0.25 = 120
// against 170 / 1 for the near end. With no open face the distance is 100000, and outside the box
// it is 0.
TEST_F(ClosedSpaceFogTest, TheFogFreeDistanceIsTheNearestOpeningWeighedByTheView) {
  const Vector3 ahead{0, 0, 1}, side{1, 0, 0}, back{0, 0, -1};
  const struct {
    const char* name;
    Vector3 size;
    Faces faces;
    Vector3 scale;
    float yaw;
    Vector3 camera, forward;
    float f, factor;
  } table[] = {
      {"200 m tunnel looking along it", {10, 10, 200}, Faces(48), {1, 1, 1}, 0, {0, 0, 0}, ahead, 100, 20.0f / 120},
      {"looking at a side wall", {10, 10, 200}, Faces(48), {1, 1, 1}, 0, {0, 0, 0}, side, 160, 20.0f / 180},
      {"looking back, 30 m from the far end", {10, 10, 200}, Faces(48), {1, 1, 1}, 0, {0, 0, 70}, back, 120, 20.0f / 140},
      {"no open face", {10, 10, 200}, Faces::None, {1, 1, 1}, 0, {0, 0, 0}, ahead, 100000, 20.0f / 100020},
      {"only the roof open", {10, 10, 200}, Faces::Top, {1, 1, 1}, 0, {0, 0, 0}, ahead, 5 / 0.625f, 20 / (8 + 20.0f)},
      {"scaled twice along its length", {10, 10, 100}, Faces(48), {1, 1, 2}, 0, {0, 0, 0}, ahead, 100, 20.0f / 120},
      {"built along x, turned onto the road", {200, 10, 10}, Faces::Left | Faces::Right, {1, 1, 1}, 90, {0, 0, 0}, ahead,
       100, 20.0f / 120},
      {"outside the box", {10, 10, 200}, Faces(48), {1, 1, 1}, 0, {0, 0, 150}, ahead, 0, 1},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    auto* volume = Volume({0, 0, 0}, c.size, c.faces, c.scale, c.yaw);
    const float f = ClosedSpaceFogVolume::GetFogFreeDistance(c.camera, c.forward, 0.25f);
    EXPECT_NEAR(f, c.f, 1e-3f);
    EXPECT_NEAR(ClosedSpaceFogVolume::FogFactor(f, 20), c.factor, 1e-5f);
    // Overlapping volumes keep the larger distance, so a box still standing at the origin could
    // hide the result of the next row.
    engine::Object::DestroyImmediate(volume->gameObject());
  }
}

// At the origin the long box gives the smaller of 150 / 1 ahead and 50 / 0.25 = 200 behind, so
// 150. The short one gives 20, which shows once the long one is disabled.
TEST_F(ClosedSpaceFogTest, OverlappingVolumesKeepTheLargerDistanceAndOnlyEnabledActiveOnesCount) {
  auto* shortOne = Volume({0, 0, 0}, {10, 10, 40});
  auto* longOne = Volume({0, 0, 50}, {10, 10, 200});
  EXPECT_NEAR(ClosedSpaceFogVolume::GetFogFreeDistance({0, 0, 0}, {0, 0, 1}, 0.25f), 150, 1e-3f);
  longOne->SetEnabled(false);
  EXPECT_NEAR(ClosedSpaceFogVolume::GetFogFreeDistance({0, 0, 0}, {0, 0, 1}, 0.25f), 20, 1e-3f);
  EXPECT_TRUE(ClosedSpaceFogVolume::AnyActive());
  shortOne->gameObject()->SetActive(false);
  EXPECT_EQ(ClosedSpaceFogVolume::GetFogFreeDistance({0, 0, 0}, {0, 0, 1}, 0.25f), 0);
  EXPECT_FALSE(ClosedSpaceFogVolume::AnyActive());
}

TEST_F(ClosedSpaceFogTest, TheFactorRules) {
  EXPECT_EQ(ClosedSpaceFogVolume::FogFactor(0, 20), 1);
  EXPECT_EQ(ClosedSpaceFogVolume::FogFactor(-5, 20), 1);
  EXPECT_EQ(ClosedSpaceFogVolume::FogFactor(100, 0), 0) << "no match distance: no fog inside";
  // The density is scaled by the factor: 0.03 * 20 / (100 + 20) = 0.005. The probe variant first
  // multiplies the distance by its second argument, so 100 * 2 gives 20 / 220, and a negative
  // product counts as no distance.
  EXPECT_FLOAT_EQ(ClosedSpaceFogVolume::FogDensity(0.03f, 100, 20), 0.005f);
  EXPECT_FLOAT_EQ(ClosedSpaceFogVolume::ProbeFogFactor(100, 2, 20), 20.0f / 220);
  EXPECT_FLOAT_EQ(ClosedSpaceFogVolume::ProbeFogFactor(100, -1, 20), 1);
}

TEST_F(ClosedSpaceFogTest, EnteringATunnelThinsTheRainFogOverAboutHalfASecond) {
  engine::render::RenderSettings::SetFogDensity(0.001f);
  engine::PlayerPrefs::SetFloat(Weather::WeatherManager::RainKey, 1);
  Weather::WeatherManager* weather = test::MakeWeather(true);
  auto* camera = test::MakeCamera({0, 0, -500});
  Volume({0, 0, 0}, {10, 10, 200});
  harness.StepFrames(3);
  EXPECT_FLOAT_EQ(engine::render::RenderSettings::fogDensity(), 0.008f) << "outside, the rain fog as it is";
  camera->transform()->SetPosition({0, 0, 0});
  harness.StepSeconds(0.1f);
  const float early = weather->FogFactor();
  // A jump straight to the tunnel's value would already read 20 / 120, about 0.17, so more than
  // 0.5 after a tenth of a second proves a gradual change.
  EXPECT_GT(early, 0.5f);
  harness.StepSeconds(2);
  EXPECT_NEAR(weather->FogFactor(), 20.0f / 120, 1e-3f);
  EXPECT_NEAR(engine::render::RenderSettings::fogDensity(), 0.008f * 20 / 120, 1e-5f);
}

}  // namespace
