#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/jobs/JobHandle.h"
#include "engine/jobs/NativeArray.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "rendering/RainDropsJob.h"

namespace engine::render {
class VolumeProfile;
}
namespace Weather {
class WeatherCameraAttachment;
}
class RainDropsEffectVolumeComponent;

/// Rain drops on the camera lens: up to 512 drops in screen space that land while it rains,
/// run off with gravity and the camera's motion, smear and dry up. Each frame they are drawn as
/// stretched quads into a small normal map over the faded previous one, so moving drops leave
/// trails; the lens-drop render features distort the picture through it. Lives on one object
/// with the post-processing volume whose effect component it switches on and off.
class RainDropsSimulator : public engine::MonoBehaviour {
 public:
  /// Who draws the normal map: the render feature, or the simulator itself after each step.
  enum class RenderPath : std::int32_t { RenderGraphFeature = 0, LegacyCommandBuffer = 1 };
  using Drop = RainDrop;

  static constexpr float SmearFadeSeconds = 2.0f;
  static constexpr float ReleaseDelaySeconds = 10.0f;
  static constexpr int MaxInstances = 512;
  static constexpr const char* NormalMapProperty = "_NormalMap";
  static constexpr const char* SmearDecayProperty = "_SmearDecay";
  static constexpr const char* ScreenAspectProperty = "_ScreenAspect";
  static constexpr const char* LegacyBufferName = "RainNormalMap";

  /// The simulator made last and still alive; none when the scenes have none. Never searched
  /// for: the camera reads it every frame.
  static RainDropsSimulator* Instance();

  /// The current view shows lens drops; the vehicle camera writes it every frame.
  bool IsSimulated = false;
  /// Pool size, at most MaxInstances (clamped when the simulator starts).
  int maxRainCount = 400;
  float gravityForce = 0.4f;
  /// How strongly the camera's sideways and vertical motion pushes the drops the other way.
  float velocityForce = 0.015f;
  engine::Vector2 minMaxSize{0.005f, 0.05f};
  /// World direction the rain falls in.
  engine::Vector3 rainDirection{0, -1, 0};
  /// Nominal lifetime, seconds.
  float dropLifetime = 5;
  /// Spawn attempts per second at full rain.
  float spawnRateMultiplier = 70;
  /// How strongly driving forward pushes the drops out from the centre.
  float centerVelocity = 0.025f;
  float smearStretch = 0.25f;
  /// Drops farther than this from the centre on either axis die.
  float killBorder = 1.3f;
  engine::Vector2 minMaxSpeedMultiplier{0.025f, 1};
  /// The camera and its rain cover; required.
  engine::Ref<Weather::WeatherCameraAttachment> weatherCameraAttachment;
  /// Draws one drop into the normal map, instanced; gets "_ScreenAspect".
  engine::render::MaterialRef dropRenderMaterial;
  /// The screen effect's material; gets the finished normal map as "_NormalMap".
  engine::render::MaterialRef postRenderMaterial;
  /// Copies the previous normal map faded; gets "_SmearDecay".
  engine::render::MaterialRef decayRenderMaterial;
  /// Normal-map size relative to the screen.
  float renderResolutionScale = 0.25f;
  RenderPath renderPath = RenderPath::RenderGraphFeature;

  /// Drops drawn this frame: the matrices in use at the front of InstanceMatrices.
  int ActiveCount() const { return activeCount_; }
  const engine::render::MaterialRef& DropMaterial() const { return dropRenderMaterial; }
  const engine::render::MaterialRef& DecayMaterial() const { return decayRenderMaterial; }
  const std::shared_ptr<engine::render::Mesh>& QuadMesh() const { return quadMesh_; }
  /// Always MaxInstances long; the visible drops packed at the front.
  std::span<const engine::Matrix4x4> InstanceMatrices() const { return instanceMatrices_; }
  bool IsRenderGraphPathActive() const { return renderPath == RenderPath::RenderGraphFeature; }
  /// The drop pool, one slot per drop (empty before the simulator starts).
  std::span<const Drop> Drops() const { return drops_.AsSpan(); }
  /// The normal map the post material shows now, and the one the next render writes; null
  /// while released.
  const engine::render::RenderTextureRef& NormalMap() const { return normalMap_; }
  const engine::render::RenderTextureRef& History() const { return history_; }

  /// Asks whether to draw the normal map now: true (source = the current normal map, target =
  /// the history, and this frame counted as rendered) only on the render-feature path, in a
  /// frame that was simulated and not rendered yet, with both textures, both materials and the
  /// mesh there. Both outputs are cleared first.
  bool BeginNormalMapRender(engine::render::RenderTextureRef& source, engine::render::RenderTextureRef& target);
  /// Swaps the current normal map and the history after a render.
  void EndNormalMapRender();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::AsyncTask<void> FrameLoop(engine::CancellationToken token);
  engine::AsyncTask<void> SimulationStep(float dt, float aspect, engine::CancellationToken token);
  void PinRainOcclusion() const;
  void SpawnDrops(float dt);
  void PackDrops();
  void ValidateRenderTextures();
  void CreateRenderTextures(int width, int height);
  void ReleaseRenderTextures();
  void DrawNormalMapLegacy();
  void BuildQuadMesh();

  engine::render::RenderTextureRef normalMap_, history_;
  int lastSimulatedFrame_ = -1;
  int lastRenderedFrame_ = -1;
  RainDropsEffectVolumeComponent* volumeComponent_ = nullptr;
  std::shared_ptr<engine::render::VolumeProfile> volumeProfile_;
  float _idleTime = 10;
  float smearDecayPerSecond = 0.02f;
  engine::jobs::NativeArray<Drop> drops_;
  engine::jobs::NativeArray<engine::Matrix4x4> matrices_;
  engine::jobs::NativeArray<int> flags_;
  engine::jobs::JobHandle job_;
  std::array<engine::Matrix4x4, MaxInstances> instanceMatrices_{};
  std::shared_ptr<engine::render::Mesh> quadMesh_;
  engine::render::CommandBufferRef legacyBuffer_;
  engine::Vector3 lastCameraPosition_;
  float spawnAccumulator_ = 0;
  engine::CancellationTokenSource loopSource_;
  int activeCount_ = 0;
};
