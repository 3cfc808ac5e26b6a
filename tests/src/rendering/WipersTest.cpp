/*
 * Checks how wiper arms placed in world space become records on the windshield plane, how far back
 * a record's earlier blade lies, and how the wiper texture pair alternates. The fixture links the
 * surface, its plane and the wipers to one another, and the first harness.Step() starts them.
 * After that the tests move the arms themselves and call UpdateWipersRaster() once per tick, then
 * read the result from GetWipersData().
 */
#include "rendering/Wipers.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "rendering/WindshieldRain.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using engine::render::Material;
using WindshieldEffects::WindshieldRain;
using WindshieldEffects::WiperObject;
using WindshieldEffects::Wipers;

// A surface on a 2 x 1 plane centred at the origin: plane positions are world (x + 1, y + 0.5).
class WipersTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Build();
  }
  // Separate from SetUp() so that a test can start over with a fresh car for each case. It only
  // redirects the three pointers; earlier cars stay in the scene.
  void Build() {
    car = GameObject::Create("Car");
    rain = car->AddComponent<WindshieldRain>();
    rain->m_WindshieldPlane = std::make_shared<WindshieldEffects::WindshieldPlane>();
    rain->m_WindshieldPlane->width = 2;
    rain->m_WindshieldPlane->height = 1;
    rain->m_WindshieldPlane->m_WindshieldRain = rain;
    rain->m_GridDimensions = {8, 4};
    rain->m_Resolution = {32, 16};
    rain->m_EnableTurbulance = false;
    wipers = car->AddComponent<Wipers>();
    wipers->rainScript = rain;
    wipers->m_WipersRasterMaterial = std::make_shared<Material>("WipersRaster");
    rain->m_WipersScript = wipers;
  }
  // Lays the arm along the plane's lower edge, with the blade from 0.1 to 0.6 right of the pivot.
  // The returned reference points into the vector, so adding another arm can invalidate it.
  WiperObject& AddArm(float pivotX) {
    WiperObject arm;
    arm.originPos = GameObject::Create("Pivot")->transform();
    arm.startPos = GameObject::Create("Start")->transform();
    arm.endPos = GameObject::Create("End")->transform();
    arm.originPos->SetPosition({pivotX, -0.5f, 0});
    arm.startPos->SetPosition({pivotX + 0.1f, -0.5f, 0});
    arm.endPos->SetPosition({pivotX + 0.6f, -0.5f, 0});
    wipers->wipers.push_back(arm);
    return wipers->wipers.back();
  }
  // Turns arm i to `start` and `end` (world x, y).
  void Move(size_t i, Vector2 start, Vector2 end) {
    wipers->wipers[i].startPos->SetPosition({start.x, start.y, 0});
    wipers->wipers[i].endPos->SetPosition({end.x, end.y, 0});
  }
  GameObject* car = nullptr;
  WindshieldRain* rain = nullptr;
  Wipers* wipers = nullptr;
};

// With delay d the earlier blade of a record is the blade of d ticks before; right after start
// both blades are where the arm started; with delay 0 they coincide and nothing is swept.
TEST_F(WipersTest, RecordsHoldTheBladeNowAndTheBladeDelayTicksAgo) {
  struct Case {
    int delay;
  };
  for (Case c : {Case{2}, Case{0}}) {
    SCOPED_TRACE(c.delay);
    Build();
    // The delay and the arm are set before the step that starts the wipers, because start already
    // fills the first records.
    wipers->delay = c.delay;
    AddArm(-0.5f);
    harness.Step();
    ASSERT_TRUE(wipers->IsInitialized());
    const auto& records = *wipers->GetWipersData();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].origin, Vector2(0.5f, 0));
    // Start x and y come first, then end x and y: the world start -0.4 becomes 0.6 and the end 0.1
    // becomes 1.1, while y -0.5 becomes 0.
    EXPECT_EQ(records[0].pos, Vector4(0.6f, 0, 1.1f, 0));
    EXPECT_EQ(records[0].prevPos, records[0].pos);

    // Tick k puts the blade at x = k / 10 further right.
    std::vector<Vector4> blades;
    for (int k = 1; k <= 4; ++k) {
      const float dx = 0.1f * static_cast<float>(k);
      Move(0, {-0.4f + dx, -0.5f}, {0.1f + dx, -0.5f});
      wipers->UpdateWipersRaster(0.033f);
      blades.push_back(wipers->GetWipersData()->at(0).pos);
      const Vector4 prev = wipers->GetWipersData()->at(0).prevPos;
      // With delay 2, ticks 1 and 2 give -2 and -1, so the start position is expected; ticks 3 and
      // 4 give 0 and 1, the blades of ticks 1 and 2.
      const int earlier = k - 1 - c.delay;  // index into blades; below 0: the start position
      const Vector4 expected = c.delay == 0 ? blades.back() : earlier < 0 ? Vector4(0.6f, 0, 1.1f, 0) : blades[static_cast<size_t>(earlier)];
      EXPECT_EQ(prev, expected) << "tick " << k;
    }
    EXPECT_EQ(wipers->buffer()->uploads(), 5);  // start and four ticks
  }
}

TEST_F(WipersTest, RecordsFollowTheArmsOrderAndTheTexturePairPingPongs) {
  AddArm(-0.8f);
  AddArm(0.2f);
  harness.Step();
  const auto& records = *wipers->GetWipersData();
  ASSERT_EQ(records.size(), 2u);
  // The pivots at -0.8 and 0.2 shift by 1 to 0.2 and 1.2, in the order the arms were added.
  EXPECT_EQ(records[0].origin, Vector2(0.2f, 0));
  EXPECT_EQ(records[1].origin, Vector2(1.2f, 0));
  EXPECT_EQ(wipers->buffer()->stride(), 40);

  auto glass = std::make_shared<Material>("Glass");
  wipers->texturesToSet.push_back({{"_WipersTexture", glass}, true});
  // The texture the coming tick draws into. Afterwards it is the previous one, and it is what the
  // glass receives.
  const auto first = wipers->getCurrTexture();
  engine::render::Graphics::ClearExecuted();
  wipers->UpdateWipersRaster(0.033f);
  EXPECT_EQ(glass->GetTexture(Material::PropertyToID("_WipersTexture")), first);
  EXPECT_EQ(wipers->getPrevTexture(), first);
  EXPECT_EQ(wipers->m_WipersRasterMaterial->GetFloat(Material::PropertyToID("_DeltaTime")), 0.033f);
  EXPECT_EQ(wipers->m_WipersRasterMaterial->GetTexture(Material::PropertyToID("_DropsTexture")), rain->GetCurrTexture());
  ASSERT_FALSE(engine::render::Graphics::executed().empty());
  // The last command of the tick draws into the texture that was current before the call, so the
  // flip follows the drawing.
  EXPECT_EQ(engine::render::Graphics::executed().back().destination.texture, first);
}

}  // namespace
