#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"

namespace engine::render {

/// What a camera renders for: the game, an editor view, a thumbnail preview or a reflection probe.
enum class CameraType { Game = 1, SceneView = 2, Preview = 4, Reflection = 16 };

/// A perspective camera. The main camera is the first enabled one (in the order they were
/// enabled) on an active object tagged "MainCamera". Pixel sizes follow the target texture, else the screen size set here.
class Camera : public MonoBehaviour {
 public:
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  /// Layers the camera draws, one bit per layer (-1: every layer, 0: nothing).
  int cullingMask = -1;
  CameraType cameraType = CameraType::Game;
  /// What the camera shows where nothing is drawn (the engine's default blue).
  Color backgroundColor{0.192156866f, 0.301960796f, 0.474509805f, 0};

  static Camera* main();
  /// The screen the cameras without a target draw to (pixels).
  static void SetScreenSize(int width, int height);

  int pixelWidth() const;
  int pixelHeight() const;
  const RenderTextureRef& targetTexture() const { return target_; }
  void SetTargetTexture(RenderTextureRef texture) { target_ = std::move(texture); }

  /// Screen pixels of a world point (origin bottom left); z is the distance along the view axis.
  Vector3 WorldToScreenPoint(const Vector3& world) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderTextureRef target_;
};

}  // namespace engine::render
