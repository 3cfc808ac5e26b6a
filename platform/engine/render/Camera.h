#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/math/Vector3.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderTexture.h"

namespace engine::render {

/// What a camera renders for: the game, an editor view, a thumbnail preview or a reflection probe.
enum class CameraType { Game = 1, SceneView = 2, Preview = 4, Reflection = 16 };
/// What the camera's image starts from before anything is drawn.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

/// Points of a camera's frame where attached command buffers run, in this order.
enum class CameraEvent { BeforeForwardOpaque = 2, AfterForwardOpaque = 4, BeforeSkybox = 12, AfterSkybox = 13,
                         BeforeForwardAlpha = 10, AfterForwardAlpha = 11, BeforeImageEffects = 18,
                         AfterImageEffects = 19, AfterEverything = 20 };

struct FrameRecord;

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
  /// Cameras render in increasing depth; equal depths in the order they were enabled.
  float depth = 0;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  /// What the camera shows where nothing is drawn (the engine's default blue).
  Color backgroundColor{0.192156866f, 0.301960796f, 0.474509805f, 0};
  bool allowHDR = true;
  bool allowMSAA = true;
  bool orthographic = false;
  /// Half the view's height in world units, for orthographic cameras.
  float orthographicSize = 5;

  static Camera* main();
  /// The enabled cameras on active objects, in the order they render.
  static std::vector<Camera*> allCameras();
  /// The same into a list the caller keeps, so a frame asks for no new one.
  static void AllCameras(std::vector<Camera*>& into);
  /// The screen the cameras without a target draw to (pixels).
  static void SetScreenSize(int width, int height);

  int pixelWidth() const;
  int pixelHeight() const;
  const RenderTextureRef& targetTexture() const { return target_; }
  void SetTargetTexture(RenderTextureRef texture) { target_ = std::move(texture); }
  /// Width over height of the image it renders.
  float aspect() const;

  /// View to clip space: perspective from the field of view (or orthographic), unless set.
  Matrix4x4 projectionMatrix() const;
  void SetProjectionMatrix(const Matrix4x4& projection) { projection_ = projection, hasProjection_ = true; }
  void ResetProjectionMatrix() { hasProjection_ = false; }
  /// World to view space (right-handed: the view looks down -z), from the transform unless set.
  Matrix4x4 worldToCameraMatrix() const;
  void SetWorldToCameraMatrix(const Matrix4x4& view) { view_ = view, hasView_ = true; }
  void ResetWorldToCameraMatrix() { hasView_ = false; }
  /// The projection with its near plane moved onto `clipPlane` (view space, xyz normal, w
  /// offset), so nothing behind a mirror is drawn.
  Matrix4x4 CalculateObliqueMatrix(const Vector4& clipPlane) const;

  /// Runs the buffer every time the camera renders, at the event; a buffer added twice runs twice.
  void AddCommandBuffer(CameraEvent event, CommandBufferRef buffer);
  void RemoveCommandBuffer(CameraEvent event, const CommandBufferRef& buffer);
  void RemoveCommandBuffers(CameraEvent event);
  std::vector<CommandBufferRef> GetCommandBuffers(CameraEvent event) const;
  /// Every attached buffer in the order the frame runs them.
  std::vector<std::pair<CameraEvent, CommandBufferRef>> commandBuffers() const;

  /// Renders the faces in `faceMask` (bit n: CubemapFace n) into a cube texture, one render per
  /// face with the view turned to it; false (nothing rendered) when the texture is not a cube.
  bool RenderToCubemap(const RenderTextureRef& cube, int faceMask = 63);

  /// Renders this camera now, outside the frame's own rendering (a camera kept disabled renders
  /// only this way).
  FrameRecord Render();

  /// Screen pixels of a world point (origin bottom left); z is the distance along the view axis.
  Vector3 WorldToScreenPoint(const Vector3& world) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderTextureRef target_;
  Matrix4x4 projection_, view_;
  bool hasProjection_ = false, hasView_ = false;
  std::vector<std::pair<CameraEvent, CommandBufferRef>> buffers_;
};

}  // namespace engine::render
