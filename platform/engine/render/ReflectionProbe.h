#pragma once

#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"

namespace engine::render {

/// Baked from the editor, rendered by the engine, or given a texture by the game (custom).
enum class ReflectionProbeMode { Baked = 0, Realtime = 1, Custom = 2 };
enum class ReflectionProbeRefreshMode { OnAwake = 0, EveryFrame = 1, ViaScripting = 2 };
enum class ReflectionProbeClearFlags { Skybox = 1, SolidColor = 2 };

/// A reflection probe: the cube image renderers inside its box reflect. The game's probes are
/// custom: the engine never renders them, the game writes `customBakedTexture`.
class ReflectionProbe : public MonoBehaviour {
 public:
  ReflectionProbeMode mode = ReflectionProbeMode::Baked;
  ReflectionProbeRefreshMode refreshMode = ReflectionProbeRefreshMode::OnAwake;
  /// Face size in pixels.
  int resolution = 128;
  bool hdr = true;
  int cullingMask = -1;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  ReflectionProbeClearFlags clearFlags = ReflectionProbeClearFlags::Skybox;
  Color backgroundColor = Color(0.192156866f, 0.301960796f, 0.474509805f, 0);
  /// The box, relative to the probe's position, and how far beyond it the probe fades out.
  Vector3 center;
  Vector3 size{10, 10, 10};
  float blendDistance = 1;
  int importance = 1;
  float intensity = 1;
  bool boxProjection = false;
  /// The cube a custom probe shows; null shows nothing.
  RenderTextureRef customBakedTexture;

  /// The box in world space.
  Bounds bounds() const;

  /// The enabled probes on active objects, in the order they were enabled.
  static const std::vector<ReflectionProbe*>& enabledProbes();
  /// Asks the engine to refresh what it caches of every probe (bounds, culling); counted.
  static void UpdateCachedState();
  static int cachedStateUpdates();

  void OnEnable() override;
  void OnDisable() override;
};

/// A replacement for the engine's own update of real-time probes: ticked once per frame,
/// before the frame's cameras render. Returns whether probe data changed.
class ScriptableRuntimeReflectionSystem {
 public:
  virtual ~ScriptableRuntimeReflectionSystem() = default;
  virtual bool TickRealtimeProbes() = 0;
};

class ScriptableRuntimeReflectionSystemSettings {
 public:
  /// Installs the system (null puts the engine's own back, which does nothing headless).
  static void SetSystem(std::shared_ptr<ScriptableRuntimeReflectionSystem> system);
  static ScriptableRuntimeReflectionSystem* system();
  /// The tick the frame runs; the player loop calls it.
  static void Tick();
};

}  // namespace engine::render
