#include "rendering/WindshieldGlassCpuPrograms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DeviceInfo.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PixelRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "rendering/WindshieldMeshRenderer.h"
#include "rendering/WindshieldMeshRendererFeature.h"
#include "rendering/WindshieldRain.h"
#include "rendering/WindshieldRainCpuPrograms.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace engine::render;
using WindshieldEffects::WindshieldRain;

constexpr int kWidth = 96, kHeight = 64;

// Pixels of the screen rectangle that holds the glass, and of the rest.
struct Rect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// A 2 x 1 m windshield 3 m in front of the camera, facing it, drawn by the windshield mesh
// feature with its glass material, its droplets stepped on the processor.
class WindshieldGlassCpuProgramsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DeviceInfo::SetGraphicsDeviceType("OpenGLES3");
    Camera::SetScreenSize(kWidth, kHeight);
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    camera = eye->AddComponent<Camera>();
    camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    FrameRenderer::AddFeature(std::make_shared<WindshieldEffects::WindshieldMeshRendererFeature>());
    WindshieldRainCpuPrograms::Register();
    WindshieldGlassCpuPrograms::Register();

    glass = GameObject::Create("Windshield");
    glass->transform()->SetPosition({0, 0, 3});
    // The quad's front looks along its z; turned, it looks back at the camera.
    glass->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));
    auto* drawn = glass->AddComponent<WindshieldEffects::WindshieldMeshRenderer>();
    drawn->mesh = Quad(2, 1);
    glassMaterial = std::make_shared<Material>(Shader::Add(WindshieldGlassCpuPrograms::GlassShader));
    glassMaterial->name = "Windshield Glass";
    drawn->material = glassMaterial;

    rain = glass->AddComponent<WindshieldRain>();
    rain->m_WindshieldPlane = std::make_shared<WindshieldEffects::WindshieldPlane>();
    rain->m_WindshieldPlane->width = 2;
    rain->m_WindshieldPlane->height = 1;
    rain->m_WindshieldPlane->m_WindshieldRain = rain;
    rain->m_GridDimensions = {32, 16};
    rain->m_Resolution = {128, 64};
    rain->m_EnableTurbulance = false;
    rain->m_WipersEnabled = false;
    rain->m_SpawnAmount = 100;
    rain->m_FullScreenRasterMaterial =
        std::make_shared<Material>(Shader::Add(WindshieldRainCpuPrograms::RasterShader, {"WIPERS_ENABLED"}));
    rain->m_RainMaterial = glassMaterial;
    harness.Step();

    // Where the glass lands on screen, one pixel wider each way for the edge pixels.
    std::vector<Vector3> corners;
    for (float x : {-1.0f, 1.0f})
      for (float y : {-0.5f, 0.5f}) corners.push_back(camera->WorldToScreenPoint(glass->transform()->TransformPoint({x, y, 0})));
    auto [minX, maxX] = std::minmax_element(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.x < b.x; });
    auto [minY, maxY] = std::minmax_element(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.y < b.y; });
    onScreen = {static_cast<int>(minX->x) - 1, static_cast<int>(minY->y) - 1, static_cast<int>(maxX->x) + 1,
                static_cast<int>(maxY->y) + 1};
  }

  static std::shared_ptr<Mesh> Quad(float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Glass";
    const float w = width / 2, h = height / 2;
    const std::vector<Vector3> vertices{{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
    const std::vector<Vector2> uv{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<int> triangles{0, 2, 1, 0, 3, 2};
    mesh->SetVertices(vertices);
    mesh->SetUVs(0, uv);
    mesh->SetTriangles(triangles);
    return mesh;
  }

  // Ticks the surface until its droplet texture is on the glass.
  void Rain(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      auto tick = rain->UpdateLogic();
      harness.Step();
    }
    ASSERT_NE(glassMaterial->GetTexture(Material::PropertyToID("_HeightMap")), nullptr);
  }

  GameObject* Box(const Vector3& at, const Vector3& size) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPosition(at);
    go->AddComponent<MeshFilter>()->sharedMesh = std::make_shared<Mesh>(PrimitiveMeshes::Box(size, Vector3::zero(), 1));
    go->AddComponent<Renderer>()->sharedMaterials = {std::make_shared<Material>("Box")};
    return go;
  }

  struct Differences {
    int inside = 0, outside = 0;
  };
  Differences Compare(const PixelBuffer& dry, const PixelBuffer& wet) const {
    Differences d;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (!(dry.GetPixel(x, y) == wet.GetPixel(x, y))) ++(onScreen.Holds(x, y) ? d.inside : d.outside);
    return d;
  }

  Camera* camera = nullptr;
  GameObject* glass = nullptr;
  MaterialRef glassMaterial;
  WindshieldRain* rain = nullptr;
  Rect onScreen;
};

TEST_F(WindshieldGlassCpuProgramsTest, DropletsShowOnTheGlassAndNowhereElse) {
  // A wall behind the glass, so the glass is seen against a lit surface as well as the sky.
  Box({0, 0, 8}, {6, 1, 1});
  const FramePixels dry = PixelRenderer::Render(*camera);
  Rain(20);
  const FramePixels wet = PixelRenderer::Render(*camera);
  EXPECT_NE(std::find(wet.programsRun.begin(), wet.programsRun.end(), "Draw Custom Meshes: Car Glass"),
            wet.programsRun.end());
  const Differences d = Compare(dry.image, wet.image);
  // The glass covers about 37 x 19 pixels; most of it is wet after twenty ticks of heavy rain.
  EXPECT_GT(d.inside, 100);
  EXPECT_EQ(d.outside, 0);
}

TEST_F(WindshieldGlassCpuProgramsTest, TheSceneInFrontOfTheGlassHidesItsDroplets) {
  struct Case {
    const char* what;
    float z;
    bool hidden;
  };
  // The same wall in front of the glass covers it, behind it not.
  for (const Case& c : {Case{"in front", 2, true}, Case{"behind", 8, false}}) {
    SCOPED_TRACE(c.what);
    GameObject* wall = Box({0, 0, c.z}, {6, 3, 0.2f});
    const FramePixels dry = PixelRenderer::Render(*camera);
    Rain(5);
    const Differences d = Compare(dry.image, PixelRenderer::Render(*camera).image);
    EXPECT_EQ(d.inside == 0, c.hidden) << d.inside;
    EXPECT_EQ(d.outside, 0);
    engine::Object::DestroyImmediate(wall);
  }
}

TEST_F(WindshieldGlassCpuProgramsTest, GlassCuttingTheNearPlaneDrawsOnlyThePartBeyondIt) {
  Rain(20);
  const int heightMap = Material::PropertyToID("_HeightMap");
  const RenderTextureRef droplets = glassMaterial->GetTexture(heightMap);
  // Lying flat just below the eye and reaching back past it: only its far part, from the near
  // plane at 0.3 m to 0.69 m ahead, is on screen, in the rows below the middle.
  glass->transform()->SetPosition({0, -0.15f, 0.2f});
  glass->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
  glassMaterial->SetTexture(heightMap, nullptr);
  const FramePixels dry = PixelRenderer::Render(*camera);
  glassMaterial->SetTexture(heightMap, droplets);
  const FramePixels wet = PixelRenderer::Render(*camera);
  int below = 0, above = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (!(dry.image.GetPixel(x, y) == wet.image.GetPixel(x, y))) ++(y < 22 ? below : above);
  EXPECT_GT(below, 200);
  EXPECT_EQ(above, 0);
}

}  // namespace
