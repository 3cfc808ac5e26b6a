/*
 * Covers mesh data and who owns it: the geometry of a generated box, bounds kept in step with the
 * vertices, refusal of arrays that do not fit, and a filter's private copy of a shared mesh. The
 * vertex count is the measure for the other arrays: colours must match it and triangle indices
 * must stay below it.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMeshes.h"
#include "support/EngineTest.h"

namespace {

using engine::Color;
using engine::Vector3;
using engine::render::Mesh;
using engine::render::MeshFilter;
using engine::render::MeshUpdateFlags;
using engine::render::PrimitiveMeshes;

class MeshTest : public test::EngineTest {};

TEST_F(MeshTest, BoxHasOutwardNormalsAndItsBounds) {
  Mesh box = PrimitiveMeshes::Box({2, 1, 4}, {0, 0.5f, 0}, 3);
  // Three cells along each edge need 4x4 vertices per face, 96 in all, because faces do not share
  // vertices and each keeps its own normals. Every cell is two triangles, so there are 6 * 9 * 6 =
  // 324 indices.
  ASSERT_EQ(box.vertexCount(), 6 * 4 * 4);
  EXPECT_EQ(box.triangles().size(), 6u * 3 * 3 * 6);
  EXPECT_EQ(box.bounds().center, Vector3(0, 0.5f, 0));
  EXPECT_EQ(box.bounds().size(), Vector3(2, 1, 4));
  ASSERT_EQ(box.normals().size(), box.vertices().size());
  for (int i = 0; i < box.vertexCount(); ++i) {
    // Every normal points away from the centre, on the side its vertex lies.
    Vector3 out = box.vertices()[i] - box.bounds().center;
    EXPECT_GT(Vector3::Dot(box.normals()[i], out), 0) << i;
    EXPECT_NEAR(box.normals()[i].magnitude(), 1, 1e-5f);
  }
}

TEST_F(MeshTest, BoundsFollowVerticesUnlessTheWriteSkipsThem) {
  Mesh mesh;
  std::vector<Vector3> v{{0, 0, 0}, {1, 2, 3}};
  mesh.SetVertices(v);
  EXPECT_EQ(mesh.bounds().max(), Vector3(1, 2, 3));
  v[1] = {5, 5, 5};
  // The vertices now reach 5, but the stored bounds stay at the old values until they are
  // recalculated by hand.
  mesh.SetVertices(v, MeshUpdateFlags::DontRecalculateBounds | MeshUpdateFlags::DontNotifyMeshUsers);
  EXPECT_EQ(mesh.bounds().max(), Vector3(1, 2, 3));
  mesh.RecalculateBounds();
  EXPECT_EQ(mesh.bounds().max(), Vector3(5, 5, 5));
}

TEST_F(MeshTest, WritesOfTheWrongSizeAreRefused) {
  Mesh mesh = PrimitiveMeshes::Box({1, 1, 1}, {}, 1);
  std::vector<Color> colors(static_cast<size_t>(mesh.vertexCount()), Color(1, 0, 0, 1));
  mesh.SetColors(colors);
  ASSERT_EQ(mesh.colors().size(), colors.size());
  colors.pop_back();
  mesh.SetColors(colors);
  EXPECT_EQ(mesh.colors().size(), colors.size() + 1) << "the earlier colours stay";
  // The box has 24 vertices, so 24 is the first index out of range. One bad index refuses the
  // whole write, and the 36 old indices stay.
  std::vector<int> triangles{0, 1, mesh.vertexCount()};
  mesh.SetTriangles(triangles);
  EXPECT_EQ(mesh.triangles().size(), 6u * 6) << "an index past the vertices is refused";
  EXPECT_TRUE(log().Contains("out of bounds"));
}

TEST_F(MeshTest, OwnMeshCopiesOnceAndLeavesTheSharedMeshAlone) {
  auto shared = std::make_shared<Mesh>(PrimitiveMeshes::Box({1, 1, 1}, {}, 1));
  // A copy by value, so a write that leaked into the shared mesh would show up in the comparison
  // below.
  const std::vector<Vector3> before = shared->vertices();
  auto* a = engine::GameObject::Create("A")->AddComponent<MeshFilter>();
  auto* b = engine::GameObject::Create("B")->AddComponent<MeshFilter>();
  a->sharedMesh = shared;
  b->sharedMesh = shared;
  EXPECT_FALSE(a->HasOwnMesh());

  auto own = a->OwnMesh();
  ASSERT_NE(own, shared);
  // Asking again returns the same copy, so edits made through an earlier pointer are kept.
  EXPECT_EQ(a->OwnMesh(), own);
  EXPECT_EQ(a->sharedMesh, own) << "the copy is what the filter draws";
  EXPECT_TRUE(a->HasOwnMesh());
  std::vector<Vector3> moved(before.size(), Vector3(9, 9, 9));
  own->SetVertices(moved);
  EXPECT_EQ(shared->vertices(), before);
  EXPECT_EQ(b->sharedMesh, shared);

  // A mesh assigned after the copy is drawn, and the next call copies it.
  auto other = std::make_shared<Mesh>();
  a->sharedMesh = other;
  EXPECT_FALSE(a->HasOwnMesh());
  EXPECT_NE(a->OwnMesh(), own);

  auto* none = engine::GameObject::Create("C")->AddComponent<MeshFilter>();
  // With no mesh assigned there is nothing to copy, and the result is null instead of an empty
  // mesh.
  EXPECT_EQ(none->OwnMesh(), nullptr);
}

}  // namespace
