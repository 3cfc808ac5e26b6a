/*
 * Steps a fixed pool of lens drops once per frame and keeps two textures that trade places as
 * current map and render target. The frame loop waits for the early update, decides from rain and
 * live drops whether to run, then spawns, schedules the job, and resumes in the late update to
 * pack the visible matrices. The map is drawn after that, either here or by a render pass calling
 * BeginNormalMapRender and then EndNormalMapRender. The pool belongs to the job between Schedule
 * and Complete, so spawning comes before the one and packing after the other.
 */
#include "rendering/RainDropsSimulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/Volume.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Screen.h"
#include "rendering/RainDropsEffectVolumeComponent.h"
#include "rendering/UnitOrthographic.h"
#include "weather/RainOcclusion.h"
#include "weather/WeatherCameraAttachment.h"
#include "weather/WeatherManager.h"

using engine::Matrix4x4;
using engine::Vector2;
using engine::Vector3;
using engine::render::Material;
using engine::render::RenderTexture;
using engine::render::RenderTextureRef;

namespace {

engine::Ref<RainDropsSimulator>& Current() {
  static engine::Ref<RainDropsSimulator> current;
  return current;
}

const bool registered = engine::OnReset([] { Current().reset(); });

const int kNormalMap = Material::PropertyToID(RainDropsSimulator::NormalMapProperty);
const int kSmearDecay = Material::PropertyToID(RainDropsSimulator::SmearDecayProperty);
const int kScreenAspect = Material::PropertyToID(RainDropsSimulator::ScreenAspectProperty);

// The whole part of a screen side times the scale, at least 1 (and a NaN scale gives 1).
int ScaledSide(int side, float scale) {
  // A 1920 by 1080 screen at scale 0.25 gives 480 by 270. The upper check keeps the cast back to
  // int in range.
  const float scaled = static_cast<float>(side) * scale;
  if (!(scaled >= 1)) return 1;
  if (scaled >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(scaled);
}

// The flat normal the textures start from: (0.5, 0.5, 1, 0).
void ClearToFlatNormal(RenderTexture& texture) {
  auto& pixels = texture.pixelData();
  pixels.assign(static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()) * 4, 0);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = 128;
    pixels[i + 1] = 128;
    pixels[i + 2] = 255;
  }
}

}  // namespace

RainDropsSimulator* RainDropsSimulator::Instance() { return Current().get(); }

// A later simulator simply replaces an earlier one here, which is why OnDestroy clears the
// reference only if it still points to itself.
void RainDropsSimulator::Awake() { Current() = engine::Ref<RainDropsSimulator>(this); }

void RainDropsSimulator::Start() {
  // The pool must not outgrow instanceMatrices_, which has MaxInstances entries; a negative count
  // becomes an empty pool.
  maxRainCount = std::clamp(maxRainCount, 0, MaxInstances);
  if (auto* volume = gameObject()->GetComponent<engine::render::Volume>()) {
    volumeProfile_ = volume->profile;
    if (volumeProfile_) volumeComponent_ = volumeProfile_->TryGet<RainDropsEffectVolumeComponent>();
  }
  // Idle from the start, so the effect stays off until the first step says otherwise.
  if (volumeComponent_) volumeComponent_->enabled.Override(_idleTime < SmearFadeSeconds && IsSimulated);
  drops_ = engine::jobs::NativeArray<Drop>(maxRainCount);
  matrices_ = engine::jobs::NativeArray<Matrix4x4>(maxRainCount);
  flags_ = engine::jobs::NativeArray<int>(maxRainCount);
  BuildQuadMesh();
  // Starting from the camera's present position keeps the first step from reading its distance
  // from the origin as speed.
  if (weatherCameraAttachment)
    if (engine::Transform* eye = weatherCameraAttachment->cameraTransform()) lastCameraPosition_ = eye->position();
  loopSource_ = engine::CancellationTokenSource();
  FrameLoop(loopSource_.Token()).Forget();
}

void RainDropsSimulator::OnDestroy() {
  loopSource_.Cancel();
  loopSource_.Dispose();
  // A step in flight still writes the pool; let it finish before the pool goes.
  job_.Complete();
  job_ = {};
  ReleaseRenderTextures();
  drops_.Dispose();
  matrices_.Dispose();
  flags_.Dispose();
  if (decayRenderMaterial) decayRenderMaterial->SetFloat(kSmearDecay, 0);
  if (dropRenderMaterial) dropRenderMaterial->SetFloat(kScreenAspect, 1);
  if (Current().get() == this) Current().reset();
}

engine::AsyncTask<void> RainDropsSimulator::FrameLoop(engine::CancellationToken token) {
  for (;;) {
    // Before the frame's updates, so the step sees where the camera ended up last frame.
    co_await engine::Task::NextFrame(engine::LoopStage::EarlyUpdate, token);
    if (token.IsCancellationRequested()) co_return;
    PinRainOcclusion();

    Weather::WeatherManager* weather = Weather::WeatherManager::Instance();
    const bool raining = IsSimulated && weather->RainQuality() != Weather::WeatherManager::RainQualityEnum::Off &&
                         weather->RainCurved() > 0;
    // Idle time grows only when it is not raining and no drop is left. After the last drop goes,
    // steps continue for 2 seconds so the trails can fade, and the textures are kept until 10
    // seconds. Hiding the view while drops are alive holds the count at 0, so the textures stay
    // too.
    if (raining) {
      _idleTime = 0;
    } else if (activeCount_ <= 0) {
      if (_idleTime < ReleaseDelaySeconds) _idleTime += engine::Time::deltaTime();
    } else {
      _idleTime = 0;
    }

    const bool running = _idleTime < SmearFadeSeconds && IsSimulated;
    if (volumeComponent_) volumeComponent_->enabled.Override(running);
    if (!running) {
      // The drops stay where they are until the view shows them again.
      if (_idleTime >= ReleaseDelaySeconds && normalMap_) ReleaseRenderTextures();
      continue;
    }

    // The floor keeps the camera velocity's division by dt finite when the frame time is 0.
    const float dt = std::max(engine::Time::deltaTime(), 0.0001f);
    // Raising to the power dt makes the fade independent of frame rate: at 60 frames per second
    // each factor is about 0.937, and 60 of them multiply to 0.02.
    if (decayRenderMaterial) decayRenderMaterial->SetFloat(kSmearDecay, std::pow(smearDecayPerSecond, dt));
    // Must come before the aspect is read: it guarantees a normal map whose sides are at least 1.
    ValidateRenderTextures();
    const float aspect = static_cast<float>(normalMap_->width()) / static_cast<float>(normalMap_->height());
    if (dropRenderMaterial) dropRenderMaterial->SetFloat(kScreenAspect, aspect);
    co_await SimulationStep(dt, aspect, token);
    // Marked after the step has packed its matrices, because BeginNormalMapRender takes this frame
    // number as proof that they are ready.
    lastSimulatedFrame_ = engine::Time::frameCount();
    if (renderPath == RenderPath::LegacyCommandBuffer) DrawNormalMapLegacy();
  }
}

engine::AsyncTask<void> RainDropsSimulator::SimulationStep(float dt, float aspect, engine::CancellationToken token) {
  engine::Transform* eye = weatherCameraAttachment ? weatherCameraAttachment->cameraTransform() : nullptr;
  Vector3 cameraVelocity, down = Vector3::down();
  if (eye) {
    // Measured from the last running step: after a pause this is the whole way since.
    cameraVelocity = eye->InverseTransformDirection((eye->position() - lastCameraPosition_) / dt);
    lastCameraPosition_ = eye->position();
    // Gravity follows the camera's tilt. A level camera gets (0, -1) on screen, so -0.4 vertically
    // at the default force; one looking straight down gets about (0, 0), and gravity no longer
    // moves the drops.
    down = eye->InverseTransformDirection(Vector3::down());
  }
  SpawnDrops(dt);

  RainDropsJob job;
  job.dt = dt;
  job.velocityForce = velocityForce;
  job.centerVelocity = centerVelocity;
  job.smearStretch = smearStretch;
  job.killBorder = killBorder;
  job.dropLifetime = dropLifetime;
  job.gravity = Vector2{down.x, down.y} * gravityForce;
  job.cameraVelocityXY = {cameraVelocity.x, cameraVelocity.y};
  job.cameraVelocity = cameraVelocity;
  job.aspect = aspect;
  job.drops = drops_;
  job.matrices = matrices_;
  job.flags = flags_;
  // The handle is a member so that OnDestroy can wait for the job if the object goes away before
  // the late update.
  job_ = job.Schedule();

  // The workers have the frame's updates to run the step in.
  co_await engine::Task::Yield(engine::LoopStage::LateUpdate, token);
  job_.Complete();
  job_ = {};
  PackDrops();
}

// Runs each frame, even while the simulation is idle, so the cover is measured at the eye by the
// time SpawnDrops asks for it.
void RainDropsSimulator::PinRainOcclusion() const {
  if (!weatherCameraAttachment) return;
  Weather::RainOcclusion* cover = weatherCameraAttachment->rainOcclusion.get();
  engine::Transform* eye = weatherCameraAttachment->cameraTransform();
  if (!cover || !eye) return;
  cover->isOverridePosition = true;
  cover->overridePosition = eye->position();
}

void RainDropsSimulator::SpawnDrops(float dt) {
  Weather::RainOcclusion* cover = weatherCameraAttachment ? weatherCameraAttachment->rainOcclusion.get() : nullptr;
  const float occlusion = cover ? cover->Occlusion() : 0;
  const float intensity = (1 - occlusion) * Weather::WeatherManager::Instance()->RainCurved();
  // Fractions of an attempt carry over between frames. With occlusion 0.25 and rain 0.8 the
  // intensity is 0.6; at 70 per second and a dt of 0.02 each frame adds 0.84, so the first makes
  // no attempt and the second reaches 1.68, makes one and keeps 0.68.
  spawnAccumulator_ += intensity * dt * spawnRateMultiplier;
  if (!(intensity > 0) || spawnAccumulator_ < 1) return;
  engine::Transform* eye = weatherCameraAttachment ? weatherCameraAttachment->cameraTransform() : nullptr;
  const float chance = RainDropSpawnChance(rainDirection, eye ? eye->forward() : Vector3::forward());
  const RainDropSpawnSettings settings{minMaxSize, minMaxSpeedMultiplier, dropLifetime};
  do {
    // The result is ignored on purpose: an attempt is used up even when the pool is full or the
    // draw fails, so the loop ends.
    SpawnRainDrop(drops_.AsSpan(), chance, settings);
    spawnAccumulator_ -= 1;
  } while (spawnAccumulator_ >= 1);
}

void RainDropsSimulator::PackDrops() {
  activeCount_ = PackRainDrops(flags_.AsSpan(), matrices_.AsSpan(), instanceMatrices_);
}

bool RainDropsSimulator::BeginNormalMapRender(RenderTextureRef& source, RenderTextureRef& target) {
  source = nullptr;
  target = nullptr;
  const int frame = engine::Time::frameCount();
  if (renderPath != RenderPath::RenderGraphFeature || lastSimulatedFrame_ != frame || lastRenderedFrame_ == frame)
    return false;
  // Checked before the frame is marked as rendered, so a refusal here does not use up the frame's
  // one render.
  if (!normalMap_ || !history_ || !dropRenderMaterial || !decayRenderMaterial || !quadMesh_) return false;
  source = normalMap_;
  target = history_;
  lastRenderedFrame_ = frame;
  return true;
}

void RainDropsSimulator::EndNormalMapRender() {
  // The target just written becomes the current map and the old one the next target. The material
  // has to be bound again, since it still holds the texture that will be overwritten next.
  std::swap(normalMap_, history_);
  if (postRenderMaterial) postRenderMaterial->SetTexture(kNormalMap, normalMap_);
}

void RainDropsSimulator::ValidateRenderTextures() {
  const int width = ScaledSide(engine::Screen::width(), renderResolutionScale);
  const int height = ScaledSide(engine::Screen::height(), renderResolutionScale);
  // A change of screen size or scale rebuilds both textures, which drops the existing trails.
  if (!normalMap_ || !history_ || normalMap_->width() != width || normalMap_->height() != height)
    CreateRenderTextures(width, height);
}

void RainDropsSimulator::CreateRenderTextures(int width, int height) {
  ReleaseRenderTextures();
  // Both textures start flat, because the first render reads one of them as its previous map. Two
  // are needed since the fade reads one while writing the other.
  auto make = [&](const char* name) {
    auto texture = std::make_shared<RenderTexture>(width, height, engine::render::GraphicsFormat::R16G16B16A16_SFloat,
                                                   engine::render::GraphicsFormat::None);
    texture->name = name;
    texture->antiAliasing = 1;
    texture->sRGB = false;
    texture->useMipMap = false;
    texture->filterMode = engine::render::FilterMode::Bilinear;
    texture->Create();
    engine::render::CommandBuffer clear("Clear " + std::string(name));
    clear.SetRenderTarget(texture);
    clear.ClearRenderTarget(false, true, engine::Color(0.5f, 0.5f, 1, 0));
    engine::render::Graphics::ExecuteCommandBuffer(clear);
    ClearToFlatNormal(*texture);
    return texture;
  };
  normalMap_ = make("RainDropsNormalMap A");
  history_ = make("RainDropsNormalMap B");
  if (postRenderMaterial) postRenderMaterial->SetTexture(kNormalMap, normalMap_);
}

void RainDropsSimulator::ReleaseRenderTextures() {
  // Unbound first, so the screen material does not keep a released texture. Calling this with
  // nothing allocated is harmless, as CreateRenderTextures does on first use.
  if (postRenderMaterial) postRenderMaterial->SetTexture(kNormalMap, nullptr);
  for (RenderTextureRef* texture : {&normalMap_, &history_}) {
    if (*texture) (*texture)->Release();
    *texture = nullptr;
  }
}

void RainDropsSimulator::DrawNormalMapLegacy() {
  if (!normalMap_ || !history_ || !dropRenderMaterial) return;
  if (!legacyBuffer_) legacyBuffer_ = std::make_shared<engine::render::CommandBuffer>(LegacyBufferName);
  engine::render::CommandBuffer& buffer = *legacyBuffer_;
  buffer.Clear();
  // The faded trails first, then this frame's drops over them.
  buffer.Blit(normalMap_, history_, decayRenderMaterial.get(), 0);
  // With no drops left the blit alone still runs, which lets the remaining trails fade.
  if (activeCount_ > 0) {
    buffer.SetRenderTarget(history_);
    buffer.SetViewProjectionMatrices(Matrix4x4::identity(), UnitOrthographic());
    buffer.DrawMeshInstanced(*quadMesh_, 0, *dropRenderMaterial, 0, instanceMatrices_, activeCount_);
  }
  engine::render::Graphics::ExecuteCommandBuffer(buffer);
  EndNormalMapRender();
}

void RainDropsSimulator::BuildQuadMesh() {
  quadMesh_ = std::make_shared<engine::render::Mesh>();
  quadMesh_->name = "RainDropQuad";
  // Centred on the origin with side 1, so a matrix's scale is the drop's size and its translation
  // the drop's centre. Both triangles wind the same way and share the edge between vertices 1 and
  // 2.
  const Vector3 vertices[] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
  const Vector2 uvs[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  const int triangles[] = {0, 1, 2, 1, 3, 2};
  quadMesh_->SetVertices(vertices);
  quadMesh_->SetUVs(0, uvs);
  quadMesh_->SetTriangles(triangles);
}
