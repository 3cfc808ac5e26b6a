/*
 * Draws a rain surface's droplet texture on the processor, from the droplets and counts the
 * current tick has just written. The program receives no surface as an argument, so it asks
 * WindshieldRain::Drawing, which is set just around the call in RunRasterProgram.
 */
#include "rendering/WindshieldRainCpuPrograms.h"

#include <vector>

#include "engine/render/CpuPrograms.h"
#include "engine/render/GraphicsBuffer.h"
#include "rendering/DropletHeightMap.h"
#include "rendering/WindshieldRain.h"

namespace {

using WindshieldEffects::Droplet;
using WindshieldEffects::WindshieldRain;

void DrawDroplets(const engine::render::CpuProgramContext& c) {
  const WindshieldRain* rain = WindshieldRain::Drawing();
  // Outside such a call, or before the buffers exist, the target is left as it was. Index 1 is the
  // tick's output side.
  if (!rain || !rain->GetBuffer(1) || !rain->GetCountBuffer(1)) return;
  const std::vector<Droplet> droplets = rain->GetBuffer(1)->GetData<Droplet>();
  const std::vector<int> counts = rain->GetCountBuffer(1)->GetData<int>();
  WindshieldEffects::DropletHeightMapInput input;
  input.droplets = droplets;
  input.counts = counts;
  input.gridX = rain->m_GridDimensions.x;
  input.gridY = rain->m_GridDimensions.y;
  input.maxPerCell = rain->m_MaxDropletsInCell;
  if (rain->m_WindshieldPlane) input.planeSize = rain->m_WindshieldPlane->size();
  input.rainStreakDecayRate = rain->m_RainStreakDecayRate;
  input.deltaTime = rain->lastDeltaTime();
  // The previous image is passed on only when its size equals the target's.
  if (c.source && c.source->width() == c.target.width() && c.source->height() == c.target.height())
    input.previous = c.source->rgba();
  input.width = c.target.width();
  input.height = c.target.height();
  WindshieldEffects::DropletHeightMap::Draw(input, c.target.rgba());
}

}  // namespace

void WindshieldRainCpuPrograms::Register() { engine::render::CpuPrograms::Register(RasterShader, DrawDroplets); }
