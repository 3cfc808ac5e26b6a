#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/GraphicsBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "rendering/Wiper.h"
#include "rendering/WindshieldPlane.h"
#include "weather/WipersMaterialTexture.h"

namespace WindshieldEffects {

class WindshieldRain;

/// One wiper arm as three scene points (pivot, inner and outer end of the blade) that move with
/// the wiper animation, and the blade's recent plane positions.
struct WiperObject {
  engine::Ref<engine::Transform> originPos, startPos, endPos;
  std::deque<engine::Vector2> prevStartPositions, prevEndPositions;
  /// The blade `delay` updates ago.
  engine::Vector2 lastStartPos, lastEndPos;

  /// Starts the history with `delay` copies of the blade now.
  void InitWiper(int delay, const WindshieldPlane& plane);
  /// Pushes the blade now and takes the oldest as the earlier blade.
  void UpdateWiper(const WindshieldPlane& plane);
};

/// The car's wiper arms as data for its windshield rain surface: plane-space blade records with
/// their earlier positions, and the ping-pong wiper texture the blades sweep.
class Wipers : public WipersTextureOutput {
 public:
  int delay = 2;
  engine::Ref<WindshieldRain> rainScript;
  engine::render::ComputeShaderRef computeShader;
  engine::render::MaterialRef m_WipersRasterMaterial;
  float wipingDisappearingRate = 1;
  float smudgeDisappearingRate = 1;
  float smudgesNoiseStrength = 0.5f;
  float smudgesNoiseScale = 1;
  std::vector<WiperObject> wipers;

  /// The per-tick update the surface calls: records, upload, wiper texture, flip.
  void UpdateWipersRaster(float deltaTime);

  bool IsInitialized() const { return _isInitialized; }
  /// One record per arm; null before start or without arms.
  const std::vector<Wiper>* GetWipersData() const { return wipersData ? &*wipersData : nullptr; }
  /// The surface's texture size.
  Int2 Resolution() const;
  const engine::render::RenderTextureRef& getCurrTexture() const { return textureSwap ? renderTexture2 : renderTexture1; }
  const engine::render::RenderTextureRef& getPrevTexture() const { return textureSwap ? renderTexture1 : renderTexture2; }
  const std::shared_ptr<engine::render::GraphicsBuffer>& buffer() const { return wipersBuffer; }

  /// The arm's record: pivot and blade now, and the blade `delay` updates ago.
  Wiper GetWiperData(const WiperObject& wiper) const;
  void UpdateWipersBuffer();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  const WindshieldPlane* Plane() const;
  void InitKernelIndicies();
  void InitRenderTexture();
  void InitializeWipersBuffer();
  void InitWipers();
  void ReleaseBuffers();

  std::optional<std::vector<Wiper>> wipersData;
  int kernelIndex = -1;
  engine::render::RenderTextureRef renderTexture1, renderTexture2;
  std::shared_ptr<engine::render::GraphicsBuffer> wipersBuffer;
  bool textureSwap = false;
  bool _isInitialized = false;
};

}  // namespace WindshieldEffects
