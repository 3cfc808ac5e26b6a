/*
 * Builds the hidden render targets, cameras and face quads that the probe renderers use. Targets
 * and meshes are handed out as shared pointers, while a camera comes back as a raw pointer to a
 * component on its own new GameObject, so the caller must keep it to reach that object again.
 */
#include "rendering/ReflectionProbeRig.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PipelineCameraData.h"

using namespace engine::render;

namespace ReflectionProbeRig {

RenderTextureRef MakeTarget(const Target& target, const char* name) {
  auto t = std::make_shared<RenderTexture>(target.edge, target.edge, target.color, target.depth);
  t->name = name;
  t->dimension = target.dimension;
  t->volumeDepth = target.slices;
  t->enableRandomWrite = target.randomWrite;
  t->useMipMap = target.mips > 1;
  t->autoGenerateMips = false;
  t->filterMode = FilterMode::Trilinear;
  t->hideFlags = HiddenAndNeverSaved;
  // Comes after every setting above, because size, dimension and mip layout have to be fixed
  // before the texture is allocated.
  t->Create();
  return t;
}

Camera* MakeCamera(const char* name, int cullingMask) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->hideFlags = HiddenAndNeverSaved;
  auto* camera = go->AddComponent<Camera>();
  // Disabled so that the engine does not render it on its own; a probe has to ask for each render.
  camera->SetEnabled(false);
  camera->cameraType = CameraType::Reflection;
  camera->cullingMask = cullingMask;
  auto* data = go->AddComponent<PipelineCameraData>();
  data->requiresColorTexture = false;
  data->renderType = CameraRenderType::Base;
  data->requiresDepthTexture = false;
  data->renderPostProcessing = false;
  return camera;
}

// The geometry is the same for every face; the index only goes into the mesh name.
std::shared_ptr<Mesh> FaceQuad(int face) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Face " + std::to_string(face);
  const std::array<engine::Vector3, 4> corners{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}};
  const std::array<int, 6> triangles{0, 2, 1, 1, 2, 3};
  mesh->SetVertices(corners);
  mesh->SetTriangles(triangles);
  return mesh;
}

}  // namespace ReflectionProbeRig
