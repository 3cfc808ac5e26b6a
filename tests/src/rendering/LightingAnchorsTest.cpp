#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LightProbes.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "rendering/AddReflectionSize.h"
#include "rendering/DestroyOnPlay.h"
#include "rendering/DrivingScene.h"
#include "rendering/LightProbeGenerator.h"
#include "rendering/LightProbeManager.h"
#include "rendering/LightingAnchor.h"
#include "rendering/LightingAnchorOverride.h"
#include "rendering/LightsArray.h"
#include "rendering/ProbesPlaceVolume.h"
#include "rendering/ReflectionProbeCull.h"
#include "rendering/ReflectionProbeTeleport.h"
#include "rendering/StaticChunk.h"
#include "rendering/TiledLightingAnchor.h"
#include "rendering/VariableLight.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::render::LightProbes;
using engine::render::QualitySettings;
using engine::render::SphericalHarmonicsL2;

namespace {

TEST(TiledLightingAnchorRules, SnapFoldsIntoTheFirstChunk) {
  struct Case {
    float z, chunk, snapped;
  };
  for (const Case& c : std::vector<Case>{{2500, 1000, 500}, {-200, 1000, 800}, {1000, 1000, 0}, {-1000, 1000, 0},
                                         {999.5f, 1000, 999.5f}, {300, 0, 300}})
    EXPECT_FLOAT_EQ(TiledLightingAnchor::SnapToChunk(c.z, c.chunk), c.snapped) << c.z << " " << c.chunk;
}

TEST(ReflectionProbeTeleportRules, HalfStepsGoToTheEvenStep) {
  struct Case {
    float cameraZ, plane, distance, k;
  };
  for (const Case& c : std::vector<Case>{{1, 0, 2, 0}, {3, 0, 2, 2}, {5, 0, 2, 2}, {-1, 0, 2, 0}, {-3, 0, 2, -2},
                                         {2.1f, 0, 2, 1}, {1110.0005f, 0, 2220.001f, 0},
                                         {5550.0025f, 0, 2220.001f, 2}, {7770.0035f, 0, 2220.001f, 4}})
    EXPECT_EQ(ReflectionProbeTeleport::StepsToCamera(c.cameraZ, c.plane, c.distance), c.k) << c.cameraZ;
}

class LightingAnchorsTest : public test::EngineTest {
 protected:
  void LoadScene(bool driving) {
    engine::SceneManager::RegisterScene("Highway", [driving](engine::Scene scene) {
      if (driving) DrivingScene::Mark(scene);
    });
    engine::SceneManager::SetBuildList({"Highway"});
    engine::SceneManager::LoadSceneNow(0);
  }
  static SphericalHarmonicsL2 Probe(float value) {
    SphericalHarmonicsL2 sh;
    sh.coefficients.fill(value);
    return sh;
  }
};

TEST_F(LightingAnchorsTest, TiledAnchorIsPlacedOnceFromTheChunkLengthAndIgnoresLaterShifts) {
  TiledLightingAnchor::SetChunkSizeSource([] { return 1000.0f; });
  GameObject* car = GameObject::Create("Lamp");
  car->transform()->SetPosition({3, 1, 2500});
  auto* renderer = car->AddComponent<engine::render::Renderer>();
  car->SetActive(false);
  auto* anchor = car->AddComponent<TiledLightingAnchor>();
  anchor->renderers = {renderer};
  car->SetActive(true);
  ASSERT_TRUE(renderer->probeAnchor);
  EXPECT_EQ(renderer->probeAnchor->gameObject()->name(), "Lamp Corrected Transform");
  harness.Step();
  EXPECT_EQ(renderer->probeAnchor->position(), (engine::Vector3{3, 1, 500}));
  car->transform()->SetPosition({3, 1, 1500});  // the world shifted back one chunk
  harness.Step();
  EXPECT_EQ(renderer->probeAnchor->position(), (engine::Vector3{3, 1, 500}));
  engine::Object::Destroy(car);
  harness.Step();
  EXPECT_FALSE(GameObject::Find("Lamp Corrected Transform"));

  TiledLightingAnchor::SetChunkSizeSource(nullptr);
  GameObject* plain = GameObject::Create("Sign");
  plain->transform()->SetPosition({0, 0, -200});
  auto* free = plain->AddComponent<TiledLightingAnchor>();
  harness.Step();
  EXPECT_EQ(free->correctedTransform->position(), (engine::Vector3{0, 0, -200})) << "no floating origin: unchanged";
}

TEST_F(LightingAnchorsTest, TeleportFollowsTheCameraInWholeSteps) {
  GameObject* eye = GameObject::Create("Eye");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::render::Camera>();
  GameObject* go = GameObject::Create("Probe");
  go->transform()->SetPosition({5, 2, 100});
  auto* probe = go->AddComponent<engine::render::ReflectionProbe>();
  probe->size = {20, 20, 200};  // max z 200
  auto* teleport = go->AddComponent<ReflectionProbeTeleport>();
  teleport->probe = probe;
  teleport->distance = 1000;
  harness.Step();
  EXPECT_FLOAT_EQ(teleport->initialPosition, 100);
  EXPECT_FLOAT_EQ(teleport->initialOffsetZ, 100);
  struct Case {
    float cameraZ, probeZ;
  };
  // The cull plane sits at 200: the probe takes the copy whose plane is nearest the camera.
  for (const Case& c : std::vector<Case>{{0, 100}, {699, 100}, {701, 1100}, {2700, 2100}, {3700, 4100}, {-1300, -1900}}) {
    eye->transform()->SetPosition({0, 0, c.cameraZ});
    harness.Step();
    EXPECT_EQ(go->transform()->position(), (engine::Vector3{5, 2, c.probeZ})) << c.cameraZ;
  }

  GameObject* next = GameObject::Create("Next Probe");
  next->transform()->SetPosition({5, 2, 250});
  auto* nextProbe = next->AddComponent<engine::render::ReflectionProbe>();
  nextProbe->size = {20, 20, 200};  // min z 150
  nextProbe->blendDistance = 10;
  teleport->nextProbe = nextProbe;
  go->transform()->SetPosition({5, 2, 100});
  teleport->SetAuto();
  EXPECT_FLOAT_EQ(teleport->cullOffset, -40);
}

TEST_F(LightingAnchorsTest, LowProbesReplaceTheBakedSetOnLowLevelsOnly) {
  LoadScene(true);
  const engine::Scene scene = engine::SceneManager::GetActiveScene();
  auto baked = std::make_shared<LightProbes>();
  baked->positions = {{0, 0, 0}, {0, 0, 10}};
  baked->bakedProbes = {Probe(1), Probe(1)};
  LightProbes::SetForScene(scene, baked);
  QualitySettings::SetQualityLevel(2);
  auto low = std::make_shared<LightProbesAsset>();
  low->probes = {Probe(0.25f), Probe(0.5f)};

  auto* manager = GameObject::Create("Light Probes")->AddComponent<LightProbeManager>();
  manager->hasLowQuality = true;
  manager->lowProbesAsset = low;
  harness.StepSeconds(0.4f);
  EXPECT_EQ(baked->bakedProbes[1], Probe(1)) << "waits half a second";
  harness.StepSeconds(0.2f);
  EXPECT_EQ(baked->bakedProbes[1], Probe(0.5f));

  baked->bakedProbes = {Probe(1), Probe(1)};
  QualitySettings::SetQualityLevel(3);
  EXPECT_EQ(baked->bakedProbes[0], Probe(1)) << "level 3 keeps the full set";
  QualitySettings::SetQualityLevel(1);
  EXPECT_EQ(baked->bakedProbes[0], Probe(0.25f));

  manager->lowProbesAsset = nullptr;
  QualitySettings::SetQualityLevel(0);
  EXPECT_TRUE(log().Contains("No low quality probes found for the scene Highway"));
}

TEST_F(LightingAnchorsTest, OverrideUsesTheAnchorsProbeOnlyInDrivingScenes) {
  for (bool driving : {true, false}) {
    LoadScene(driving);
    GameObject* region = GameObject::Create("Region");
    auto* anchor = region->AddComponent<LightingAnchor>();
    GameObject* probeObject = GameObject::Create("Region Probe");
    probeObject->transform()->SetPosition({0, 0, 40});
    anchor->reflectionProbe = probeObject->AddComponent<engine::render::ReflectionProbe>();
    GameObject* sign = GameObject::Create("Sign");
    sign->transform()->SetParent(region->transform(), false);
    auto* renderer = sign->AddComponent<engine::render::Renderer>();
    sign->SetActive(false);
    sign->AddComponent<LightingAnchorOverride>()->_renderer = renderer;
    sign->SetActive(true);
    ASSERT_TRUE(renderer->probeAnchor) << driving;
    EXPECT_EQ(renderer->probeAnchor.get(), driving ? probeObject->transform() : region->transform());
  }
}

TEST_F(LightingAnchorsTest, PlacementCellsStayWholeInEmptySpaceAndShrinkNearGeometry) {
  auto* volume = GameObject::Create("Cells")->AddComponent<ProbesPlaceVolume>();
  volume->bounds = engine::Bounds({0, 0, 0}, {8, 8, 8});
  volume->Generate();
  ASSERT_EQ(volume->volumes.size(), 1u);
  EXPECT_EQ(volume->volumes[0].center, volume->bounds.center);

  GameObject* rock = GameObject::Create("Rock");
  rock->transform()->SetPosition({3, 3, 3});
  rock->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  harness.Step();
  volume->Generate();
  // Eight 4 m octants; the one holding the rock splits into eight 2 m cells.
  EXPECT_EQ(volume->volumes.size(), 15u);
}

TEST_F(LightingAnchorsTest, SceneBuildingHelpersLeaveThePlayingGame) {
  GameObject* helper = GameObject::Create("Bake Helper");
  helper->AddComponent<DestroyOnPlay>();
  helper->AddComponent<VariableLight>()->night.active = true;
  helper->AddComponent<LightsArray>();
  helper->AddComponent<AddReflectionSize>();
  helper->AddComponent<ReflectionProbeCull>()->cullDistance = 30;
  EXPECT_EQ(LightProbeGenerator::LightProbeArea{}.ProbeVolume.extents, (engine::Vector3{5, 5, 5}));
  harness.Step();
  EXPECT_FALSE(GameObject::Find("Bake Helper"));

  GameObject* chunk = GameObject::Create("Chunk");
  auto* chunkPart = GameObject::Create("Asphalt");
  chunkPart->transform()->SetParent(chunk->transform(), false);
  chunkPart->AddComponent<engine::render::MeshFilter>();
  chunkPart->AddComponent<engine::render::Renderer>();
  auto* statics = chunk->AddComponent<StaticChunk>();
  harness.Step();
  EXPECT_EQ(statics->combined, (std::vector<GameObject*>{chunkPart}));
  EXPECT_TRUE(chunk->transform()->Find("StaticRoot"));
}

TEST(LightProbesAssetRules, ReadsWholeProbesAndRefusesOthers) {
  std::string probe = "[";
  for (int i = 0; i < 27; ++i) probe += (i ? "," : "") + std::to_string(i);
  probe += "]";
  auto asset = LightProbesAsset::FromResourceText(R"({"probes":[)" + probe + "," + probe + "]}");
  ASSERT_TRUE(asset);
  ASSERT_EQ(asset->probes.size(), 2u);
  EXPECT_FLOAT_EQ(asset->probes[1](2, 8), 26);
  for (const char* bad : {R"({"probes":[[1,2,3]]})", R"({"probes":)", "", R"({"probes":[[]]})"})
    EXPECT_FALSE(LightProbesAsset::FromResourceText(bad)) << bad;
}

}  // namespace
