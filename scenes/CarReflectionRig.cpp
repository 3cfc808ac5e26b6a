#include "CarReflectionRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/vehicle/VehicleController.h"
#include "rendering/ReflectionSettings.h"
#include "rendering/SinglePerspectiveProbe.h"

void CarReflectionRig::Fit(engine::GameObject& car) {
  using engine::LayerMask;
  engine::GameObject* rig = engine::GameObject::Create("Reflection Probe Rig");
  // Built inactive so the switch, not the renderer's own start, decides the first frame.
  rig->SetActive(false);
  rig->transform()->SetParent(car.transform(), false);
  rig->transform()->SetLocalPosition({0, 1, 0});
  auto* probe = rig->AddComponent<engine::render::ReflectionProbe>();
  probe->size = {20, 10, 20};
  auto* renderer = rig->AddComponent<SinglePerspectiveProbe>();
  // Off until the switch has evaluated the rig.
  renderer->SetEnabled(false);
  // The game's default renderer draws the probe's faces; the pipeline's post-processing is off for it.
  if (auto asset = engine::render::RenderPipelineAsset::current())
    if (engine::render::RendererData* data = asset->GetRenderer(-1))
      for (const auto& listed : asset->rendererDataList)
        if (listed.get() == data) renderer->reflectionRenderer = listed;
  // The road and the roadside; the high tier also shows the traffic and the other cars.
  renderer->nearCullLayers = LayerMask::GetMask({"TrafficCar", "Kinemo_Vehicle"});
  auto* settings = rig->AddComponent<ReflectionSettings>();
  settings->reflectionProbe = probe;
  settings->singlePerspectiveProbe = renderer;
  settings->controller = car.GetComponent<engine::vehicle::VehicleController>();
  settings->lowLayers = LayerMask::GetMask({"Default", "Asphalt"});
  settings->highLayers = LayerMask::GetMask({"Default", "Asphalt", "TrafficCar", "Kinemo_Vehicle"});
  rig->SetActive(true);
}
