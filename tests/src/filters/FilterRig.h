#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/render/Volume.h"
#include "filters/DroneFilterFeature.h"

namespace test {

/// A renderer carrying the filter feature with every look's shader, a camera and one volume.
struct FilterRig {
  std::shared_ptr<DroneFilterFeature> feature = std::make_shared<DroneFilterFeature>();
  engine::render::Camera* camera = nullptr;
  engine::render::Volume* volume = nullptr;

  /// `configure` may change the slots before the feature is created.
  template <class Configure>
  explicit FilterRig(Configure configure, int width = 1920, int height = 1080) {
    feature->AssignBuildShaders();
    configure(*feature);
    engine::render::FrameRenderer::AddFeature(feature);
    engine::render::Camera::SetScreenSize(width, height);
    auto* eye = engine::GameObject::Create("Camera");
    camera = eye->AddComponent<engine::render::Camera>();
    eye->AddComponent<engine::render::PipelineCameraData>();
    volume = engine::GameObject::Create("Filter Volume")->AddComponent<engine::render::Volume>();
  }
  explicit FilterRig(int width = 1920, int height = 1080) : FilterRig([](DroneFilterFeature&) {}, width, height) {}

  /// Puts a look on the volume, overriding its blend (and whatever `set` overrides).
  template <class T, class Set>
  T* Add(float blend, Set set) {
    T* look = volume->profile->Add<T>();
    look->blend.Override(blend);
    set(*look);
    return look;
  }
  template <class T>
  T* Add(float blend = 1) {
    return Add<T>(blend, [](T&) {});
  }
};

/// The first draw of the recorded pass of that name, or null.
inline const engine::render::DrawCall* DrawOf(const engine::render::FrameRecord& frame, const std::string& pass) {
  for (const auto& p : frame.passes)
    if (p.name == pass && !p.draws.empty()) return &p.draws.front();
  return nullptr;
}

inline const float* FloatOf(const engine::render::DrawCall& draw, const char* property) {
  return draw.properties.GetFloat(engine::render::Material::PropertyToID(property));
}
inline const engine::Vector4* VectorOf(const engine::render::DrawCall& draw, const char* property) {
  return draw.properties.GetVector(engine::render::Material::PropertyToID(property));
}

}  // namespace test
