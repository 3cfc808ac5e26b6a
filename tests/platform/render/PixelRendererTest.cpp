/*
 * Renders small scenes to pixels and checks a few of them: the centre pixel shows the box and the
 * corner shows the background. The first tests cover what the camera draws by itself, with its
 * culling, lighting, size limit and fog. The later ones add render features whose passes record
 * draws, and such a draw changes pixels only when a CPU program is registered under its shader's
 * name. Programs run in pass order and see the textures and globals that earlier passes left.
 */
#include "engine/render/PixelRenderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CpuPrograms.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderFeature.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/DeviceInfo.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Renderer.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;
using namespace engine::render;

// Draws the camera colour into a texture of its own, which then becomes the camera colour.
class ShaderPass : public RenderPass {
 public:
  // The shader name is the only link between this material and a program registered in
  // CpuPrograms.
  ShaderPass(std::string name, const std::string& shader) : material(Shader::Add(shader)) {
    profilingName = std::move(name);
    // The test's passes all use this same event, so the order in which they are enqueued decides
    // the order in which they run.
    renderPassEvent = RenderPassEvent::BeforeRenderingPostProcessing;
    requiresIntermediateTexture = true;
  }
  void RecordRenderGraph(RenderGraph& graph, FrameResources& frame) override {
    auto builder = graph.AddRasterRenderPass(profilingName);
    TextureDesc desc = graph.GetTextureDesc(frame.cameraColor);
    // Size and format come from the current camera colour and only the name changes. The test
    // later finds the last pass by this name, as "Halve out".
    desc.name = profilingName + " out";
    TextureHandle out = graph.CreateTexture(desc);
    builder.UseTexture(frame.cameraColor, AccessFlags::Read);
    builder.SetRenderAttachment(out, 0, AccessFlags::Write);
    // The function is kept by the graph and captures this, so the pass and its material must live
    // until the frame has been rendered.
    builder.SetRenderFunc([this](RasterCommands& commands) {
      commands.DrawProcedural(Matrix4x4::identity(), material, 0, MeshTopology::Triangles, 3, 1, nullptr);
    });
    // Has to come after UseTexture, which needs the old handle. From here on, the next pass reads
    // this pass's output, which is how the passes form a chain.
    frame.cameraColor = out;
  }
  Material material;
};

class PassesFeature : public RenderFeature {
 public:
  void Create() override {}
  void AddRenderPasses(FrameRenderer& renderer, const Camera&) override {
    // The renderer receives raw pointers while the feature keeps ownership, so passes must not be
    // removed while a frame is being rendered.
    for (auto& pass : passes) renderer.EnqueuePass(pass.get());
  }
  std::vector<std::unique_ptr<ShaderPass>> passes;
};

class PixelRendererTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // This size puts the centre at pixel (32, 24), which Centre() has written in.
    Camera::SetScreenSize(64, 48);
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    camera = eye->AddComponent<Camera>();
    // 0.4 * 255 = 102, the blue value that the tests expect for the sky.
    camera->backgroundColor = {0, 0, 0.4f, 1};
  }

  // A box drawn in a material of the given colour property.
  Renderer* Box(const char* name, const Vector3& at, const char* property, const Color& color) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* filter = go->AddComponent<MeshFilter>();
    filter->sharedMesh = std::make_shared<Mesh>(PrimitiveMeshes::Box({2, 2, 2}, Vector3::zero(), 1));
    auto* renderer = go->AddComponent<Renderer>();
    auto material = std::make_shared<Material>(name);
    // A null property leaves the material without any colour set, which is the case that must come
    // out white.
    if (property) material->SetColor(Material::PropertyToID(property), color);
    renderer->sharedMaterials = {material};
    return renderer;
  }

  // Renders a new frame on each call, so a change to the scene between two calls shows in the
  // second.
  PixelBuffer::Rgba8 Centre() { return PixelRenderer::Render(*camera).image.GetPixel(32, 24); }

  Camera* camera = nullptr;
};

TEST_F(PixelRendererTest, DrawsMeshRenderersInTheirBaseColourOverTheBackground) {
  struct Case {
    const char* property;
    PixelBuffer::Rgba8 expected;
  };
  // The default ambient is 0.2; with no colour set the material is white.
  for (const Case& c : {Case{"_BaseColor", {0, 51, 0, 255}}, Case{"_Color", {0, 51, 0, 255}},
                        Case{nullptr, {51, 51, 51, 255}}}) {
    // Full green under 0.2 ambient gives 0.2 * 255 = 51, whichever of the two properties holds the
    // colour.
    Renderer* box = Box("Box", {0, 0, 6}, c.property, Color::green());
    EXPECT_EQ(Centre(), c.expected) << (c.property ? c.property : "none");
    // The box must be gone before the next turn of the loop, or two boxes would stand in the same
    // place and either could supply the pixel.
    Object::DestroyImmediate(box->gameObject());
  }
  EXPECT_EQ(Centre(), (PixelBuffer::Rgba8{0, 0, 102, 255}));
}

TEST_F(PixelRendererTest, SkipsWhatTheCameraDoesNotDraw) {
  Renderer* box = Box("Box", {0, 0, 6}, "_BaseColor", Color::red());
  box->gameObject()->SetLayer(5);
  const PixelBuffer::Rgba8 sky{0, 0, 102, 255};
  // Proves that the box is visible to begin with. Each switch below is undone before the next is
  // tried, so a sky pixel has just one possible cause.
  ASSERT_EQ(Centre().r, 51);
  // Clears only the bit of layer 5, the box's layer; -1 further down sets all bits again.
  camera->cullingMask = ~(1 << 5);
  EXPECT_EQ(Centre(), sky);
  camera->cullingMask = -1;
  box->SetEnabled(false);
  EXPECT_EQ(Centre(), sky);
  box->SetEnabled(true);
  box->gameObject()->SetActive(false);
  EXPECT_EQ(Centre(), sky);
  box->gameObject()->SetActive(true);
  box->GetComponent<MeshFilter>()->sharedMesh = nullptr;
  EXPECT_EQ(Centre(), sky);
}

TEST_F(PixelRendererTest, TheFirstDirectionalLightShinesAlongItsForward) {
  Box("Box", {0, 0, 6}, "_BaseColor", Color::white());
  GameObject* sun = GameObject::Create("Sun");
  auto* point = sun->AddComponent<Light>();
  point->intensity = 5;
  // A light left at its default type adds nothing even at intensity 5, and below it does not take
  // the place of the first directional light.
  ASSERT_EQ(Centre().r, 51);
  GameObject* moon = GameObject::Create("Moon");
  // Straight into the box's face that the camera sees.
  moon->transform()->SetForward(Vector3::forward());
  auto* light = moon->AddComponent<Light>();
  light->type = LightType::Directional;
  light->intensity = 0.6f;
  light->color = {1, 0.4f, 0, 1};
  // Ambient 0.2 plus 0.6 times the light's colour, with the light hitting the face head on: red
  // 0.2 + 0.6 = 0.8 gives 204, green 0.2 + 0.24 = 0.44 gives 112, and blue stays at 51.
  EXPECT_EQ(Centre(), (PixelBuffer::Rgba8{204, 112, 51, 255}));
}

TEST_F(PixelRendererTest, ASizeAboveTheDevicesLargestTextureIsRefused) {
  Box("Box", {0, 0, 6}, "_BaseColor", Color::white());
  // The height of 48 just fits but the width of 64 does not, and one side too large is enough to
  // refuse. The 48x48 frame below shows that the limit itself is allowed.
  DeviceInfo::SetMaxTextureSize(48);
  EXPECT_EQ(PixelRenderer::Render(*camera).image.width(), 0);
  EXPECT_TRUE(log().Contains(LogType::Error, "Cannot render 64x48 pixels"));
  Camera::SetScreenSize(48, 48);
  FramePixels frame = PixelRenderer::Render(*camera);
  EXPECT_EQ(frame.image.width(), 48);
  EXPECT_EQ(frame.image.height(), 48);
}

TEST_F(PixelRendererTest, TheSceneFogThickensOverSurfacesButNotTheSky) {
  Box("Box", {0, 0, 40}, "_BaseColor", Color::white());
  RenderSettings::SetFogColor(Color::red());
  RenderSettings::SetFogMode(FogMode::Exponential);
  // Fog colour and mode have no effect until fog is switched on.
  ASSERT_EQ(Centre(), (PixelBuffer::Rgba8{51, 51, 51, 255}));
  RenderSettings::SetFog(true);
  // One above the unfogged 51, so the thinnest fog may still leave green at 51, while each denser
  // step must lower it further. Red fog has no green, so it pulls green down and red up.
  int previousGreen = 52;
  for (float density : {0.005f, 0.02f, 0.08f}) {
    RenderSettings::SetFogDensity(density);
    const PixelBuffer::Rgba8 shown = Centre();
    EXPECT_LT(shown.g, previousGreen) << density;
    EXPECT_GT(shown.r, 51) << density;
    previousGreen = shown.g;
  }
  // The corner shows no surface, so it keeps the plain background even at the last and densest
  // setting.
  EXPECT_EQ(PixelRenderer::Render(*camera).image.GetPixel(0, 0), (PixelBuffer::Rgba8{0, 0, 102, 255}));
}

TEST_F(PixelRendererTest, RecordedDrawsRunTheProgramsOfTheirShadersInPassOrder) {
  Box("Box", {0, 0, 6}, "_BaseColor", Color::white());
  auto feature = std::make_shared<PassesFeature>();
  feature->passes.push_back(std::make_unique<ShaderPass>("Invert", "Hidden/Test Invert"));
  feature->passes.push_back(std::make_unique<ShaderPass>("Unknown", "Hidden/No Program"));
  feature->passes.push_back(std::make_unique<ShaderPass>("Halve", "Hidden/Test Halve"));
  FrameRenderer::AddFeature(feature);
  std::vector<bool> sawSource;
  CpuPrograms::Register("Hidden/Test Invert", [&sawSource](const CpuProgramContext& c) {
    sawSource.push_back(c.source != nullptr);
    auto in = c.source->rgba();
    auto out = c.target.rgba();
    // Every fourth byte is alpha and is copied; the other three are inverted.
    for (size_t i = 0; i < out.size(); ++i) out[i] = i % 4 == 3 ? in[i] : static_cast<uint8_t>(255 - in[i]);
  });
  CpuPrograms::Register("Hidden/Test Halve", [](const CpuProgramContext& c) {
    // Reads no source: the target already holds the previous colour when the program starts. Alpha
    // is halved as well, from 255 to 127.
    for (uint8_t& byte : c.target.rgba()) byte = static_cast<uint8_t>(byte / 2);
  });
  FramePixels frame = PixelRenderer::Render(*camera);
  // Each entry joins the pass name and the shader name. "Unknown" is absent because no program was
  // registered for its shader.
  EXPECT_EQ(frame.programsRun, (std::vector<std::string>{"Invert: Hidden/Test Invert", "Halve: Hidden/Test Halve"}));
  EXPECT_EQ(sawSource, std::vector<bool>{true});
  // White lit at 0.2 is 51: inverted 204, halved 102; the pass without a program left it be.
  EXPECT_EQ(frame.image.GetPixel(32, 24), (PixelBuffer::Rgba8{102, 102, 102, 127}));
  // The background (0, 0, 102) is inverted to (255, 255, 153) and then halved, rounding down, to
  // (127, 127, 76).
  EXPECT_EQ(frame.image.GetPixel(0, 0), (PixelBuffer::Rgba8{127, 127, 76, 127}));
  EXPECT_EQ(frame.record.cameraColor, "Halve out");

  // Without programs the passes still run as recorded, and the pixels are the camera's own.
  CpuPrograms::Unregister("Hidden/Test Invert");
  CpuPrograms::Unregister("Hidden/Test Halve");
  frame = PixelRenderer::Render(*camera);
  EXPECT_TRUE(frame.programsRun.empty());
  // The record lists passes whether or not a program ran for them.
  EXPECT_EQ(frame.record.passes.size(), 3u);
  EXPECT_EQ(frame.image.GetPixel(32, 24), (PixelBuffer::Rgba8{51, 51, 51, 255}));
}

// One pass draws a texture and makes it global; the next draws a mesh onto the camera colour.
class GlobalThenMeshFeature : public RenderFeature {
 public:
  // One class plays both parts: mesh_ chooses between drawing the mesh and filling the global
  // texture.
  class Pass : public RenderPass {
   public:
    Pass(GlobalThenMeshFeature& owner, bool mesh) : owner_(owner), mesh_(mesh) {
      profilingName = mesh ? "Mesh" : "Global";
      renderPassEvent = RenderPassEvent::AfterRenderingTransparents;
    }
    void RecordRenderGraph(RenderGraph& graph, FrameResources& frame) override {
      auto builder = graph.AddRasterRenderPass(profilingName);
      if (mesh_) {
        builder.SetRenderAttachment(frame.cameraColor, 0, AccessFlags::Write);
        builder.SetRenderFunc([this](RasterCommands& commands) {
          commands.DrawMesh(owner_.mesh, Matrix4x4::Translate({0, 0, 5}), owner_.meshMaterial, 0, 0);
        });
        return;
      }
      TextureDesc desc = graph.GetTextureDesc(frame.cameraColor);
      desc.name = "Level";
      TextureHandle level = graph.CreateTexture(desc);
      builder.SetRenderAttachment(level, 0, AccessFlags::Write);
      // No pass declares a read of this texture, so the graph could take the pass for unused and
      // drop it.
      builder.AllowPassCulling(false);
      builder.SetGlobalTextureAfterPass(level, Material::PropertyToID("_TestLevel"));
      builder.SetRenderFunc([this](RasterCommands& commands) {
        commands.DrawProcedural(Matrix4x4::identity(), owner_.levelMaterial, 0, MeshTopology::Triangles, 3, 1, nullptr);
      });
    }

   private:
    GlobalThenMeshFeature& owner_;
    bool mesh_;
  };

  void Create() override {}
  void AddRenderPasses(FrameRenderer& renderer, const Camera&) override {
    // Hands out addresses of the feature's own members, so the feature must stay alive and in
    // place while frames are rendered.
    renderer.EnqueuePass(&global);
    renderer.EnqueuePass(&meshPass);
  }

  Mesh mesh{PrimitiveMeshes::Box({1, 1, 1}, Vector3::zero(), 1)};
  Material levelMaterial{Shader::Add("Hidden/Test Level")};
  Material meshMaterial{Shader::Add("Hidden/Test Mesh")};
  // Both passes hold a reference to this feature. A copied feature would have passes that still
  // point at the first one.
  Pass global{*this, false}, meshPass{*this, true};
};

TEST_F(PixelRendererTest, ProgramsSeeTheCamerasMatricesTheDrawnMeshAndTheGlobalsOfEarlierPasses) {
  // Position and field of view are moved off simple values, so a default or identity matrix would
  // not pass the comparisons below by chance.
  camera->transform()->SetPosition({1, 2, -3});
  camera->fieldOfView = 40;
  auto feature = std::make_shared<GlobalThenMeshFeature>();
  FrameRenderer::AddFeature(feature);
  const int levelId = Material::PropertyToID("_TestLevel");
  // Starts as true so that the check at the end also fails if the program never runs.
  bool levelSawItself = true;
  CpuPrograms::Register("Hidden/Test Level", [&](const CpuProgramContext& c) {
    levelSawItself = c.globalTexture(levelId) != nullptr;
    // Writes the red byte of each pixel; the mesh program looks for this 200 to know that it
    // received the right texture.
    for (size_t i = 0; i < c.target.rgba().size(); i += 4) c.target.rgba()[i] = 200;
  });
  int meshDraws = 0;
  CpuPrograms::Register("Hidden/Test Mesh", [&](const CpuProgramContext& c) {
    ++meshDraws;
    EXPECT_EQ(c.pass.viewMatrix, camera->worldToCameraMatrix());
    EXPECT_EQ(c.pass.projectionMatrix, camera->projectionMatrix());
    // Compares addresses: the draw must refer to the feature's own mesh and material, not to
    // copies.
    EXPECT_EQ(c.draw.sourceMesh, &feature->mesh);
    EXPECT_EQ(c.draw.sourceMaterial, &feature->meshMaterial);
    const PixelBuffer* level = c.globalTexture(levelId);
    // Leaves only this lambda on failure, which keeps the next line from reading through a null
    // pointer.
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetPixel(3, 3).r, 200);
    EXPECT_EQ(c.globalTexture(Material::PropertyToID("_NeverSet")), nullptr);
  });
  const FramePixels frame = PixelRenderer::Render(*camera);
  // Without this count, the checks inside the program would pass silently if it were never called.
  EXPECT_EQ(meshDraws, 1);
  // A pass's own global is for the passes after it.
  EXPECT_FALSE(levelSawItself);
  // Every pass of the frame was placed by the same camera.
  for (const RecordedPass& pass : frame.record.passes) EXPECT_EQ(pass.viewMatrix, camera->worldToCameraMatrix());
}

}  // namespace
