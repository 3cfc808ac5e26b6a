/*
 * Turns the wiper arms' scene points into plane-space blade records and draws the wiper texture
 * from them. Start builds the textures, the position history and the records; after that the rain
 * surface calls UpdateWipersRaster once per tick. That call advances the history, refreshes and
 * uploads the records, draws from the previous texture into the current one and swaps the two.
 * Plane, resolution and droplet texture all come from the linked rain script.
 */
#include "rendering/Wipers.h"

#include "engine/core/Debug.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "rendering/RainPostProcessProfile.h"
#include "rendering/WindshieldRain.h"

namespace WindshieldEffects {

using engine::render::Material;
using engine::Vector2;

namespace {

// An unassigned point becomes the plane position zero, so an incomplete arm still gives a record.
Vector2 PlanePos(const WindshieldPlane& plane, const engine::Ref<engine::Transform>& point) {
  return point ? plane.WorldPosToWindshieldPos(point->position()) : Vector2::zero();
}

struct WipersProperties {
  int deltaTime = Material::PropertyToID("_DeltaTime");
  int wipingRate = Material::PropertyToID("_WipingDisappearingRate");
  int smudgeRate = Material::PropertyToID("_SmudgeDisappearingRate");
  int noiseStrength = Material::PropertyToID("_SmudgesNoiseStrength");
  int noiseScale = Material::PropertyToID("_SmudgesNoiseScale");
  int wipersCount = Material::PropertyToID("_WipersCount");
  int resolution = Material::PropertyToID("_Resolution");
  int planeSize = Material::PropertyToID("_WindshieldPlaneSize");
  int wipers = Material::PropertyToID("_Wipers");
  int dropsTexture = Material::PropertyToID("_DropsTexture");

  static const WipersProperties& Get() {
    static const WipersProperties properties;
    return properties;
  }
};

}  // namespace

// Filling the history with the present blade means the first updates report the start position as
// the earlier one, not an unset value.
void WiperObject::InitWiper(int delay, const WindshieldPlane& plane) {
  lastStartPos = PlanePos(plane, startPos);
  lastEndPos = PlanePos(plane, endPos);
  prevStartPositions.clear();
  prevEndPositions.clear();
  for (int i = 0; i < delay; ++i) {
    prevStartPositions.push_back(lastStartPos);
    prevEndPositions.push_back(lastEndPos);
  }
}

// Adding one entry and removing one keeps the history at its length. With a delay of 2 and a blade
// that starts at A and moves to B, C, D, the updates report A, A, B, so B appears two updates
// late. The new entry has to go in first: with an empty history, as a delay of 0 gives, the front
// is then the blade now.
void WiperObject::UpdateWiper(const WindshieldPlane& plane) {
  prevStartPositions.push_back(PlanePos(plane, startPos));
  prevEndPositions.push_back(PlanePos(plane, endPos));
  lastStartPos = prevStartPositions.front();
  lastEndPos = prevEndPositions.front();
  prevStartPositions.pop_front();
  prevEndPositions.pop_front();
}

const WindshieldPlane* Wipers::Plane() const {
  return rainScript && rainScript->m_WindshieldPlane ? rainScript->m_WindshieldPlane.get() : nullptr;
}

Int2 Wipers::Resolution() const { return rainScript ? rainScript->m_Resolution : Int2{}; }

Wiper Wipers::GetWiperData(const WiperObject& wiper) const {
  Wiper record;
  const WindshieldPlane* plane = Plane();
  // Without a plane nothing can be converted, so the default record is returned.
  if (!plane) return record;
  record.origin = PlanePos(*plane, wiper.originPos);
  const Vector2 start = PlanePos(*plane, wiper.startPos), end = PlanePos(*plane, wiper.endPos);
  record.pos = {start.x, start.y, end.x, end.y};
  record.prevPos = {wiper.lastStartPos.x, wiper.lastStartPos.y, wiper.lastEndPos.x, wiper.lastEndPos.y};
  return record;
}

void Wipers::UpdateWipersBuffer() {
  if (!wipersData) return;
  // Bounded by both lists because the records are sized at start: an arm added later has no slot
  // and is left out.
  for (size_t i = 0; i < wipers.size() && i < wipersData->size(); ++i) (*wipersData)[i] = GetWiperData(wipers[i]);
  if (wipersBuffer) wipersBuffer->SetData(*wipersData);
}

void Wipers::InitKernelIndicies() {
  if (computeShader) kernelIndex = computeShader->FindKernel("CSMain");
}

// Uses the rain surface's resolution, so the rain script must be linked before Start for the sizes
// to match.
void Wipers::InitRenderTexture() {
  const bool randomWrite = WindshieldRain::UseGPU();
  renderTexture1 = WindshieldRain::CreateRainTexture(Resolution(), randomWrite, "WipersRT1");
  renderTexture2 = WindshieldRain::CreateRainTexture(Resolution(), randomWrite, "WipersRT2");
}

void Wipers::InitializeWipersBuffer() {
  if (wipersBuffer) {
    wipersBuffer->Release();
    wipersBuffer.reset();
  }
  // Emptied before the check for arms, so GetWipersData returns null when there are none;
  // PrepareGpuStep takes that as a step without wipers.
  wipersData.reset();
  if (wipers.empty()) {
    engine::Debug::LogWarning("No Wipers Objects assigned in the Wipers script!");
    return;
  }
  wipersBuffer = std::make_shared<engine::render::GraphicsBuffer>(engine::render::GraphicsBuffer::Target::Structured,
                                                                  static_cast<int>(wipers.size()), sizeof(Wiper));
  // Creates one record per arm, the same count as the buffer, and must precede the update below,
  // which returns early without records.
  wipersData.emplace(wipers.size());
  UpdateWipersBuffer();
}

void Wipers::InitWipers() {
  const WindshieldPlane* plane = Plane();
  if (!plane) return;
  for (WiperObject& wiper : wipers) wiper.InitWiper(delay, *plane);
}

void Wipers::Start() {
  // Works on a copy of the material, so the values set each tick stay out of the one that was
  // assigned and may be shared.
  if (m_WipersRasterMaterial) m_WipersRasterMaterial = std::make_shared<Material>(*m_WipersRasterMaterial);
  if (computeShader) computeShader = computeShader->Instantiate();
  // The lookup comes after Instantiate, so the index belongs to the shader instance in use.
  InitKernelIndicies();
  InitRenderTexture();
  // The history first, so the records uploaded at start already hold the start blade twice.
  InitWipers();
  InitializeWipersBuffer();
  if (computeShader) {
    const auto& ids = WipersProperties::Get();
    const Int2 resolution = Resolution();
    computeShader->SetInt(ids.wipersCount, static_cast<int>(wipers.size()));
    computeShader->SetInts(ids.resolution, {resolution.x, resolution.y});
    if (const WindshieldPlane* plane = Plane()) computeShader->SetVector(ids.planeSize, {plane->width, plane->height, 0, 0});
  }
  // Set last, so IsInitialized reports true only once the textures and records have been set up.
  _isInitialized = true;
}

void Wipers::UpdateWipersRaster(float deltaTime) {
  // The history moves on before the records are built, since GetWiperData reads the earlier blade
  // from it.
  if (const WindshieldPlane* plane = Plane())
    for (WiperObject& wiper : wipers) wiper.UpdateWiper(*plane);
  UpdateWipersBuffer();
  // Leaves without drawing or swapping, but the history and records above have already moved on.
  if (!wipersData || !wipersBuffer || !m_WipersRasterMaterial) return;

  const auto& ids = WipersProperties::Get();
  auto cmd = engine::render::CommandBufferPool::Get("Wipers Raster Update");
  auto& material = *m_WipersRasterMaterial;
  material.SetFloat(ids.deltaTime, deltaTime);
  material.SetFloat(ids.wipingRate, wipingDisappearingRate);
  material.SetFloat(ids.smudgeRate, smudgeDisappearingRate);
  material.SetFloat(ids.noiseStrength, smudgesNoiseStrength);
  material.SetFloat(ids.noiseScale, smudgesNoiseScale);
  material.SetInt(ids.wipersCount, static_cast<int>(wipers.size()));
  if (const WindshieldPlane* plane = Plane()) material.SetVector(ids.planeSize, {plane->width, plane->height, 0, 0});
  material.SetBuffer(ids.wipers, wipersBuffer);
  // The surface has drawn its droplets by now but not yet swapped, so this is the texture of the
  // same tick.
  if (rainScript) material.SetTexture(ids.dropsTexture, rainScript->GetCurrTexture());
  cmd->Blit(getPrevTexture(), getCurrTexture(), &material);
  engine::render::Graphics::ExecuteCommandBuffer(*cmd);
  engine::render::CommandBufferPool::Release(cmd);

  // Targets are bound before the swap; afterwards getCurrTexture would return the other texture.
  for (const WipersMaterialTexture& target : texturesToSet) BindMaterialTexture(target, getCurrTexture());
  textureSwap = !textureSwap;
}

// Handles are cleared after release, so a repeated call finds nothing left to free.
void Wipers::ReleaseBuffers() {
  if (wipersBuffer) wipersBuffer->Release();
  wipersBuffer.reset();
  for (auto* texture : {&renderTexture1, &renderTexture2})
    if (*texture) {
      (*texture)->Release();
      texture->reset();
    }
}

void Wipers::OnDestroy() { ReleaseBuffers(); }

}  // namespace WindshieldEffects
