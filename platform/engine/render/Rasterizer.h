#pragma once

#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderSettings.h"

namespace engine::render {

/// One mesh to draw: its vertices and triangles (three indices each, clockwise seen from the
/// front; back faces are culled) in its own space, placed by a matrix and drawn in one flat
/// colour. The spans must outlive the draw.
struct RasterMesh {
  std::span<const Vector3> vertices;
  std::span<const int> triangles;
  Matrix4x4 localToWorld = Matrix4x4::identity();
  Color color = Color::white();
};

/// A perspective view: vertical field of view in degrees, clip planes in metres.
struct RasterView {
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  /// Where nothing is drawn; fog does not cover it. The screen is opaque, so its alpha is not kept.
  Color backgroundColor = Color::black();
};

struct RasterLighting {
  /// The directional light's direction of travel (its forward); ignored when intensity is 0.
  Vector3 direction = Vector3::down();
  Color color = Color::white();
  float intensity = 0;
  /// Added to every lit face, whichever way it looks.
  Color ambient{0.2f, 0.2f, 0.2f, 1};
};

struct RasterFog {
  bool enabled = false;
  FogMode mode = FogMode::ExponentialSquared;
  Color color = Color::gray();
  float density = 0.01f;
  float startDistance = 0;
  float endDistance = 300;

  /// How much of a surface at `distance` metres still shows through the fog (1 clear, 0 all fog).
  float Visibility(float distance) const;
};

struct RasterScene {
  RasterView view;
  RasterLighting lighting;
  RasterFog fog;
  /// Drawn in order; of two surfaces at the same depth the earlier one stays.
  std::vector<RasterMesh> meshes;
};

/// Draws a scene on the processor: flat-shaded triangles with a depth test, one directional light,
/// distance fog and the background as sky. Tiles of the image render as jobs; every pixel comes out
/// the same whatever the worker count.
class Rasterizer {
 public:
  static constexpr int TileSize = 64;

  /// Draws into `target`, whose size is the image's; every pixel comes out opaque.
  static void Draw(const RasterScene& scene, PixelBuffer& target);
};

}  // namespace engine::render
