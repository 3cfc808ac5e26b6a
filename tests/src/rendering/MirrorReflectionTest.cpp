#include "rendering/MirrorReflection.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialTextures.h"
#include "engine/render/RenderPipelineManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/Skybox.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;
using engine::render::Camera;
using engine::render::Material;
using engine::render::MaterialTextures;

namespace {

void ExpectMatrix(const Matrix4x4& m, const std::vector<std::vector<float>>& rows) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_NEAR(m(r, c), rows[static_cast<size_t>(r)][static_cast<size_t>(c)], 1e-6f) << r << "," << c;
}

TEST(MirrorReflectionMath, ReflectionMatricesOfHandComputedPlanes) {
  // The floor y = 2: y goes to 4 - y.
  ExpectMatrix(MirrorReflection::CalculateReflectionMatrix({0, 1, 0, -2}),
               {{1, 0, 0, 0}, {0, -1, 0, 4}, {0, 0, 1, 0}, {0, 0, 0, 1}});
  // A tilted plane 0.6x + 0.8y = 1.
  const Matrix4x4 tilted = MirrorReflection::CalculateReflectionMatrix({0.6f, 0.8f, 0, -1});
  ExpectMatrix(tilted, {{0.28f, -0.96f, 0, 1.2f}, {-0.96f, -0.28f, 0, 1.6f}, {0, 0, 1, 0}, {0, 0, 0, 1}});
  const Vector3 onPlane = tilted.MultiplyPoint({0.6f, 0.8f, 3});
  EXPECT_NEAR(onPlane.x, 0.6f, 1e-6f);
  EXPECT_NEAR(onPlane.y, 0.8f, 1e-6f);
  const Vector3 above = tilted.MultiplyPoint({1.2f, 1.6f, 0});  // one metre along the normal
  EXPECT_NEAR(above.x, 0, 1e-6f);
  EXPECT_NEAR(above.y, 0, 1e-6f);
}

TEST(MirrorReflectionMath, ClipPlanesInViewSpace) {
  struct Case {
    Matrix4x4 view;
    Vector3 pos, normal;
    float side;
    Vector4 plane;
  };
  const std::vector<Case> cases{
      {Matrix4x4::identity(), {0, 0, 0}, {0, 1, 0}, 1, {0, 1, 0, -0.07f}},
      {Matrix4x4::Translate({0, -5, 0}), {0, 0, 0}, {0, 1, 0}, 1, {0, 1, 0, 4.93f}},
      {Matrix4x4::Translate({0, -5, 0}), {0, 0, 0}, {0, 1, 0}, -1, {0, -1, 0, -4.93f}},
      {Matrix4x4::Scale({1, 1, -1}), {0, 0, 3}, {0, 0, 2}, 1, {0, 0, -1, -3.14f}},
      {Matrix4x4::identity(), {1, 2, 3}, {0, 0, 0}, 1, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Vector4 p = MirrorReflection::CameraSpacePlane(c.view, c.pos, c.normal, c.side, 0.07f);
    EXPECT_NEAR(p.x, c.plane.x, 1e-5f);
    EXPECT_NEAR(p.y, c.plane.y, 1e-5f);
    EXPECT_NEAR(p.z, c.plane.z, 1e-5f);
    EXPECT_NEAR(p.w, c.plane.w, 1e-5f);
  }
}

class MirrorReflectionTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* go = GameObject::Create("Mirror");
    material = std::make_shared<Material>("Mirror Surface");
    MaterialTextures::SetTexture(material, Material::PropertyToID("_ReflectionTex"), nullptr);
    go->AddComponent<engine::render::Renderer>()->sharedMaterials = {material};
    mirror = go->AddComponent<MirrorReflection>();
  }
  Camera* MakeCamera(const char* name, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<Camera>();
  }

  engine::render::MaterialRef material;
  MirrorReflection* mirror = nullptr;
};

TEST_F(MirrorReflectionTest, EachViewingCameraGetsItsCompanionAndDestroyedOnesAreDropped) {
  Camera* a = MakeCamera("A", {0, 2, -5});
  auto night = std::make_shared<Material>("Night Sky");
  a->gameObject()->AddComponent<engine::render::Skybox>()->material = night;
  Camera* b = MakeCamera("B", {0, -2, -5});  // under the mirror: still renders, clipped
  harness.Step();
  auto* skyA = mirror->CompanionOf(*a)->gameObject()->GetComponent<engine::render::Skybox>();
  auto* skyB = mirror->CompanionOf(*b)->gameObject()->GetComponent<engine::render::Skybox>();
  EXPECT_TRUE(skyA->enabled());
  EXPECT_EQ(skyA->material, night) << "the viewing camera's own sky";
  EXPECT_FALSE(skyB->enabled()) << "a camera without its own sky leaves the companion's off";
  EXPECT_EQ(mirror->companionCount(), 2);
  ASSERT_NE(mirror->CompanionOf(*a), nullptr);
  EXPECT_EQ(mirror->CompanionOf(*b)->gameObject()->name(), "Mirror Refl Camera id" +
                                                               std::to_string(mirror->GetInstanceID()) + " for " +
                                                               std::to_string(b->GetInstanceID()));
  EXPECT_EQ(mirror->CompanionOf(*a)->cullingMask & (1 << 4), 0);
  EXPECT_EQ(MaterialTextures::GetTexture(*material, Material::PropertyToID("_ReflectionTex")),
            mirror->reflectionTexture());
  EXPECT_EQ(mirror->reflectionTexture()->width(), 256);
  EXPECT_FALSE(mirror->InsideRendering());

  engine::Object::Destroy(b->gameObject());
  harness.Step();
  harness.Step();
  EXPECT_EQ(mirror->companionCount(), 1) << "the destroyed camera's companion went with it";

  mirror->m_TextureSize = 128;
  harness.Step();
  EXPECT_EQ(mirror->reflectionTexture()->width(), 128);
  mirror->SetEnabled(false);
  EXPECT_EQ(mirror->companionCount(), 0);
  EXPECT_FALSE(mirror->reflectionTexture());
}

TEST_F(MirrorReflectionTest, NoMirrorRendersInsideAnotherOnesReflection) {
  GameObject* other = GameObject::Create("Second Mirror");
  other->AddComponent<engine::render::Renderer>()->sharedMaterials = {material};
  auto* second = other->AddComponent<MirrorReflection>();
  second->SetEnabled(false);
  int nested = 0;
  const int id = engine::render::RenderPipelineManager::beginCameraRendering.AddHandler([&](const Camera& camera) {
    if (camera.cameraType != engine::render::CameraType::Reflection) return;
    EXPECT_TRUE(MirrorReflection::InsideRendering());
    second->SetEnabled(true);
    second->OnWillRenderObject(camera);
    ++nested;
  });
  MakeCamera("Eye", {0, 2, -5});
  harness.Step();
  engine::render::RenderPipelineManager::beginCameraRendering.RemoveHandler(id);
  EXPECT_GT(nested, 0);
  EXPECT_EQ(second->companionCount(), 0);
}

}  // namespace
