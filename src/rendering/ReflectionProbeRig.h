#pragma once

#include <memory>

#include "engine/render/RenderTexture.h"

namespace engine::render {
class Camera;
class Mesh;
}  // namespace engine::render

/// What both real-time probe renderers build alike: their hidden cameras and targets and the
/// quads that cover one cube face.
namespace ReflectionProbeRig {

/// A square probe target, created at once: trilinear, mips made by hand, hidden and never saved.
struct Target {
  int edge = 0;
  engine::render::GraphicsFormat color = engine::render::GraphicsFormat::R32G32B32A32_SFloat;
  engine::render::GraphicsFormat depth = engine::render::GraphicsFormat::None;
  engine::render::TextureDimension dimension = engine::render::TextureDimension::Cube;
  int slices = 6;
  int mips = 1;
  bool randomWrite = false;
};
engine::render::RenderTextureRef MakeTarget(const Target& target, const char* name);

/// A disabled, hidden reflection camera for `cullingMask` with the pipeline's data on it: no
/// colour or depth copy and no post-processing, so only the scene itself reaches the probe.
engine::render::Camera* MakeCamera(const char* name, int cullingMask);

/// The quad over 0..1 x 0..1 that a convolution draws into one face (UnitOrthographic fills the
/// viewport with it).
std::shared_ptr<engine::render::Mesh> FaceQuad(int face);

}  // namespace ReflectionProbeRig
