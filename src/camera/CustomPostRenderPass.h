#pragma once

#include <string>

#include "engine/render/Material.h"
#include "rendering/CameraColorPostPass.h"

/// The radial blur's full-screen pass: draws the camera colour through the blur material into a
/// new colour texture, which then becomes the camera colour.
class CustomPostRenderPass : public CameraColorPostPass {
 public:
  CustomPostRenderPass(std::string passName, engine::render::MaterialRef material);
};
