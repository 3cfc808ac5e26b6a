#pragma once

#include <map>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderTexture.h"

namespace engine::render {
class Camera;
}

/// A flat mirror: whenever a camera is about to draw the surface, a hidden companion of that
/// camera renders the scene mirrored in the surface's plane into "_ReflectionTex".
class MirrorReflection : public engine::MonoBehaviour {
 public:
  bool m_DisablePixelLights = true;
  int m_TextureSize = 256;
  float m_ClipPlaneOffset = 0.07f;
  /// Layer 4 is always left out.
  int m_ReflectLayers = -1;

  /// The reflection of the plane (a, b, c, d): points go to their mirror image.
  static engine::Matrix4x4 CalculateReflectionMatrix(const engine::Vector4& plane);
  /// The plane through `pos` + `normal` x offset in the camera's view space, facing `side`.
  static engine::Vector4 CameraSpacePlane(const engine::Matrix4x4& worldToCamera, const engine::Vector3& pos,
                                          const engine::Vector3& normal, float side, float clipPlaneOffset);

  /// Renders the reflection for a camera about to draw the surface.
  void OnWillRenderObject(const engine::render::Camera& viewing);

  const engine::render::RenderTextureRef& reflectionTexture() const { return m_ReflectionTexture; }
  /// The companions by viewing camera, live ones only.
  int companionCount() const;
  engine::render::Camera* CompanionOf(const engine::render::Camera& viewing) const;
  /// A reflection render is in progress somewhere (no mirror renders inside another).
  static bool InsideRendering();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::render::Camera* CreateMirrorObjects(const engine::render::Camera& viewing);
  void DropDestroyedCameras();

  struct Companion {
    engine::Ref<engine::render::Camera> viewing;
    engine::Ref<engine::render::Camera> camera;
  };
  std::map<const engine::render::Camera*, Companion> m_ReflectionCameras;
  engine::render::RenderTextureRef m_ReflectionTexture;
  int m_OldReflectionTextureSize = 0;
  int beginHandler_ = 0;
};
