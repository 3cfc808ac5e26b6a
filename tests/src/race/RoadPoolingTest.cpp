/*
 * Checks how a road pool turns template objects in the scene into a row of copies: their length
 * and order, the light maps they take over, and how pieces move around the camera. Road prefabs
 * are generated from plain numbers, placed as templates and handed to a pool that builds its row
 * while being instantiated, so a test can inspect the copies right after MakePool. Light map data
 * set on the templates later is carried over during the first stepped frame.
 */
#include "race/LN_RoadPooling.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/core/Prefab.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/render/Renderer.h"
#include "race/LN_RoadCopyLightmap.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Vector3;
using engine::render::Renderer;

namespace {

// A layer number, not a mask; the pool is given 1 << 9.
constexpr int kAsphalt = 9;

struct Piece {
  float z0, z1;
  int layer;
};

/// A road template: a root renderer `rootLength` long from z = 0, plus child renderers.
engine::Prefab RoadPrefab(const char* name, float rootLength, std::vector<Piece> pieces = {}, bool marker = false) {
  // Captures by value, because the builder runs after this function has returned, at each
  // instantiation.
  return engine::Prefab{name, [=](GameObject& root) {
                          auto* r = root.AddComponent<Renderer>();
                          // The bounds take a centre and a size, so a centre at half the length
                          // makes the root span z = 0 to rootLength.
                          r->localBounds = engine::Bounds({0, 0, rootLength / 2}, {12, 0.2f, rootLength});
                          if (marker) root.AddComponent<LN_RoadCopyLightmap>();
                          for (const Piece& p : pieces) {
                            auto* child = GameObject::Create("Piece");
                            child->SetLayer(p.layer);
                            child->transform()->SetParent(root.transform(), false);
                            child->AddComponent<Renderer>()->localBounds =
                                engine::Bounds({0, 0, (p.z0 + p.z1) / 2}, {8, 0.1f, p.z1 - p.z0});
                          }
                        }};
}

class RoadPoolingTest : public test::EngineTest {
 protected:
  /// Places the templates in the scene and a pool over them; the pool lays out its copies at once.
  LN_RoadPooling* MakePool(const std::vector<std::pair<engine::Prefab, Vector3>>& templates, int amount,
                           bool automatic = true) {
    std::vector<GameObject*> placed;
    for (const auto& [prefab, at] : templates) placed.push_back(engine::Instantiate(prefab, at, {}));
    // Capturing by reference is enough here: the builder runs inside InstantiateAs, while placed
    // and amount still exist.
    engine::Prefab pool{"Road Pool", [&](GameObject& root) {
                          auto* p = root.AddComponent<LN_RoadPooling>();
                          p->roadAmountInPool = amount;
                          p->automaticRoadLength = automatic;
                          p->asphaltLayer = 1 << kAsphalt;
                          for (GameObject* t : placed) p->roadObjects.push_back({engine::Ref<GameObject>(t)});
                        }};
    return engine::InstantiateAs<LN_RoadPooling>(pool);
  }

  static std::vector<float> CopyZ(const LN_RoadPooling& pool) {
    std::vector<float> z;
    for (const auto& road : pool.roads) z.push_back(road->transform()->position().z);
    return z;
  }
};

TEST_F(RoadPoolingTest, CopiesLieEndToEndInTemplateOrderOneLengthBehindTheFirstTemplate) {
  // The first copy starts at 100 - 100 = 0 and each next one where the last ends: 0 + 100 = 100,
  // 100 + 50 = 150, 150 + 100 = 250. The second template's own z of 400 plays no part.
  auto* pool = MakePool({{RoadPrefab("Long", 100), {3, 0.5f, 100}}, {RoadPrefab("Short", 50), {-4, 0.5f, 400}}}, 2);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->roadLength, (std::vector<float>{100, 50}));
  EXPECT_EQ(CopyZ(*pool), (std::vector<float>{0, 100, 150, 250}));
  std::vector<std::string> names;
  for (const auto& road : pool->roads) names.push_back(road->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Long(Clone)(Clone)", "Short(Clone)(Clone)", "Long(Clone)(Clone)",
                                             "Short(Clone)(Clone)"}));
  // The first copy keeps its template's place across; the others line up on x = 0 at their own height.
  EXPECT_EQ(pool->roads[0]->transform()->position().x, 3);
  EXPECT_EQ(pool->roads[1]->transform()->position(), Vector3(0, 0.5f, 100));
  for (const auto& entry : pool->roadObjects) EXPECT_FALSE(entry.roadObject->activeSelf());
  for (const auto& road : pool->roads) EXPECT_TRUE(road->activeSelf());
  EXPECT_EQ(pool->index, 0);
}

TEST_F(RoadPoolingTest, LengthComesFromTheAsphaltPiecesAlongZOrTheFirstRenderer) {
  // The overlapping asphalt pieces span -10 to 95, so 105. Asphalt from 10 to 70 gives 70, not 60,
  // because the measure there starts at z = 0. The manual case uses neither the root's 80 nor the
  // asphalt's 300.
  struct Case {
    const char* what;
    float rootLength;
    std::vector<Piece> pieces;
    bool automatic;
    float expected;
  } cases[] = {
      {"asphalt beyond both ends", 60, {{-10, 30, kAsphalt}, {20, 95, kAsphalt}}, true, 105},
      {"other layers do not count", 60, {{0, 200, 0}, {10, 70, kAsphalt}}, true, 70},
      {"no asphalt: the first renderer", 80, {{0, 300, 3}}, true, 80},
      {"manual length", 80, {{0, 300, kAsphalt}}, false, 60},
  };
  for (const auto& c : cases) {
    Restart();
    auto* pool = MakePool({{RoadPrefab("Road", c.rootLength, c.pieces), {0, 0, 0}}}, 1, c.automatic);
    ASSERT_EQ(pool->roadLength.size(), 1u) << c.what;
    EXPECT_FLOAT_EQ(pool->roadLength[0], c.expected) << c.what;
  }
  // Lets the removal of the temporary measuring copy take effect before the roots are counted; it
  // would have the same name as the pool copy.
  harness.Step();
  int copies = 0;
  for (GameObject* root : GameObject::AllRootObjects()) copies += root->name() == "Road(Clone)(Clone)";
  EXPECT_EQ(copies, 1) << "the measuring copy is gone, the one pool copy stays";
}

TEST_F(RoadPoolingTest, CopiesTakeTheLightMapsOfTheirOwnMarkedTemplate) {
  auto* pool = MakePool({{RoadPrefab("Lit", 100, {{0, 100, kAsphalt}}, true), {0, 0, 100}},
                         {RoadPrefab("Plain", 100, {{0, 100, kAsphalt}}), {0, 0, 200}}},
                        2);
  auto renderersOf = [](const GameObject* go) { return go->GetComponentsInChildren<Renderer>(true); };
  // Copies exist before the bake data reaches the templates; the end of the first frame aligns them.
  GameObject* lit = pool->roadObjects[0].roadObject.get();
  GameObject* plain = pool->roadObjects[1].roadObject.get();
  auto litRenderers = renderersOf(lit);
  for (size_t i = 0; i < litRenderers.size(); ++i) {
    // The two renderers get different values, index 3 and 4, so pairing them in the wrong order
    // would show.
    litRenderers[i]->lightmapIndex = 3 + static_cast<int>(i);
    litRenderers[i]->lightmapScaleOffset = {0.5f, 0.25f, 0.1f * static_cast<float>(i), 0};
  }
  for (Renderer* r : renderersOf(plain)) r->lightmapIndex = 9;
  harness.Step();
  for (size_t i = 0; i < pool->roads.size(); ++i) {
    auto renderers = renderersOf(pool->roads[i].get());
    ASSERT_EQ(renderers.size(), 2u);
    for (size_t j = 0; j < renderers.size(); ++j) {
      // Two templates alternate in the row, so even copies come from Lit and odd ones from Plain.
      if (i % 2 == 0) {
        EXPECT_EQ(renderers[j]->lightmapIndex, 3 + static_cast<int>(j)) << "copy " << i;
        EXPECT_EQ(renderers[j]->lightmapScaleOffset.z, 0.1f * static_cast<float>(j));
      } else {
        EXPECT_EQ(renderers[j]->lightmapIndex, -1) << "an unmarked template's copies keep their own";
      }
    }
  }
}

TEST_F(RoadPoolingTest, AnimateRoadsMovesPiecesAroundTheCameraOnlyOnline) {
  // The row is 3 * 100 = 300 m long. From 8000, 27 moves back give 8000 - 8100 = -100. With the
  // camera at 450 the first piece goes forward twice, to 500, and the others once. At the limit,
  // 100000 - 50 * 300 = 85000, still far from the camera.
  struct Case {
    const char* what;
    bool online;
    std::vector<float> start;
    float cameraZ;
    std::vector<float> expected;
  } cases[] = {
      {"single player: never", false, {8000, 8100, 8200}, 50, {8000, 8100, 8200}},
      {"teleported back 8 km", true, {8000, 8100, 8200}, 50, {-100, 0, 100}},
      {"camera ahead", true, {-100, 0, 100}, 450, {500, 300, 400}},
      // Each pass moves a piece by one row length (300 m); the walk gives up after 50 passes.
      {"too far for 50 passes", true, {100000, 100100, 100200}, 0, {85000, 85100, 85200}},
  };
  for (const auto& c : cases) {
    Restart();
    // Stored before the pool exists, so the mode is in place whenever the pool reads it.
    engine::EncryptedPrefs::SetInt("Multiplayer", c.online ? 1 : 0);
    auto* pool = MakePool({{RoadPrefab("Road", 100), {0, 0, 100}}}, 3);
    // Replaces the row the pool laid out, which would start at 0.
    for (size_t i = 0; i < c.start.size(); ++i) pool->roads[i]->transform()->SetPosition({0, 0, c.start[i]});
    auto* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::render::Camera>();
    camera->transform()->SetPosition({0, 2, c.cameraZ});
    // Called directly with no frame stepped, so the positions are the result of a single call.
    pool->AnimateRoads();
    EXPECT_EQ(CopyZ(*pool), c.expected) << c.what;
  }
}

}  // namespace
