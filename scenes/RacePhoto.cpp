#include "RacePhoto.h"

#include <memory>

#include "drone/DroneAntiAliasing.h"
#include "drone/UIButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "photo/HighResPhotoTaker.h"
#include "photo/PhotoCaptureOverlay.h"
#include "race/LN_UIButtonSound.h"

using engine::GameObject;
namespace PostFX = Corvane::Drone::PostFX;

namespace {

// Above the race HUD, the drone HUD and every popup while a photo is taken.
constexpr int kShutterSortingOrder = 1000;

// The photo taker sees anti-aliasing only through its photo interface; this hands a shot's
// calls on to the drone view's own anti-aliasing, so a still renders at its photo quality.
class DronePhotoAntiAliasing : public engine::MonoBehaviour, public PostFX::PhotoAntiAliasing {
 public:
  engine::Ref<DroneAntiAliasing> antiAliasing;

  void BeginPhoto(engine::render::Camera* camera) override {
    if (antiAliasing) antiAliasing->BeginPhoto(camera);
  }
  void EndPhoto() override {
    if (antiAliasing) antiAliasing->EndPhoto();
  }
};

// The shutter image covers the screen; its shader turns dark, flash and reveal into pixels.
GameObject* BuildShutter() {
  GameObject* go = GameObject::Create("Photo Shutter");
  go->SetActive(false);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(kShutterSortingOrder);
  auto* image = go->AddComponent<engine::Image>();
  image->material = std::make_shared<engine::render::Material>("Photo Shutter");
  image->SetColor(engine::Color::black());
  go->AddComponent<PostFX::PhotoCaptureOverlay>()->_image = image;
  return go;
}

engine::Button* ShutterButton(GameObject* hudGroup) {
  GameObject* go = GameObject::Create("Shutter");
  go->transform()->SetParent(hudGroup->transform(), false);
  auto* rect = engine::RectTransform::Ensure(go);
  rect->SetSizeDelta({160, 160});
  rect->SetAnchoredPosition({860, 0});
  go->AddComponent<Corvane::Drone::UIButton>()->_image = go->AddComponent<engine::Image>();
  go->AddComponent<LN_UIButtonSound>();
  auto* button = go->AddComponent<engine::Button>();
  GameObject* label = GameObject::Create("Label");
  label->transform()->SetParent(go->transform(), false);
  engine::RectTransform::Ensure(label);
  label->AddComponent<engine::Text>()->SetText("Shutter");
  return button;
}

}  // namespace

void BuildRacePhoto(GameObject* droneRoot, GameObject* hudGroup) {
  auto* taker = droneRoot->AddComponent<PostFX::HighResPhotoTaker>();
  if (auto* antiAliasing = droneRoot->GetComponent<DroneAntiAliasing>())
    droneRoot->AddComponent<DronePhotoAntiAliasing>()->antiAliasing = antiAliasing;
  taker->captureOverlay = BuildShutter();
  engine::Button* shutter = ShutterButton(hudGroup);
  taker->captureButton = shutter;
  engine::Ref<PostFX::HighResPhotoTaker> photo(taker);
  shutter->onClick.AddHandler([photo] {
    if (photo) photo->CaptureHighResPhoto();
  });
}
