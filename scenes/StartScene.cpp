#include "StartScene.h"

#include <memory>

#include "ButtonHaptics.h"
#include "GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "startup/AppUpdaterLoader.h"
#include "startup/LoadingSpawn.h"
#include "startup/LoadingStack.h"
#include "startup/ServerLoginLoader.h"
#include "startup/ShadersLoader.h"
#include "startup/VersionCheckLoader.h"
#include "settings/SettingsManager.h"
#include "ui/DeviceChange.h"
#include "ui/FpsCounter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using engine::GameObject;

namespace {

engine::Text* AddLabel(const char* name, GameObject* parent) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform());
  auto* text = go->AddComponent<engine::Text>();
  engine::RectTransform::Ensure(go);
  return text;
}

// One button of the popup's row: a clickable image with its label.
engine::PrefabRef PopupButtonTemplate() {
  return std::make_shared<const engine::Prefab>(engine::Prefab{"Popup Button", [](GameObject& root) {
    root.AddComponent<engine::Image>();
    auto* button = root.AddComponent<PopupSystem::PopupButton>();
    button->_button = root.AddComponent<engine::Button>();
    BindTapHaptic(&root);
    button->_title = AddLabel("Label", &root);
  }});
}

// The game's one popup: a hidden canvas with title, body, reward line and button row. It is kept
// across scene loads; a start scene loaded again makes a copy that removes itself.
engine::Prefab PopupTemplate() {
  return engine::Prefab{"Popup", [](GameObject& root) {
    auto* popup = root.AddComponent<PopupSystem::Popup>();
    GameObject* canvas = GameObject::Create("Popup Canvas");
    canvas->transform()->SetParent(root.transform());
    canvas->AddComponent<engine::Canvas>();
    canvas->SetActive(false);
    popup->_canvas = canvas;
    popup->_title = AddLabel("Title", canvas);
    popup->_description = AddLabel("Description", canvas);
    popup->reward = AddLabel("Reward", canvas);
    auto* body = popup->_description->rectTransform();
    body->SetAnchorMin({0, 0});
    body->SetAnchorMax({1, 1});
    body->SetOffsetMin({40, 140});
    body->SetOffsetMax({-40, -120});
    auto* line = popup->reward->rectTransform();
    line->SetAnchorMin({0, 0});
    line->SetAnchorMax({1, 0});
    line->SetOffsetMin({40, 120});
    line->SetOffsetMax({-40, 180});
    GameObject* row = GameObject::Create("Buttons");
    row->transform()->SetParent(canvas->transform());
    engine::RectTransform::Ensure(row);
    popup->_buttonsContent = row->transform();
    popup->_buttonTemplate = PopupButtonTemplate();
  }};
}

}  // namespace

void BuildStartScene() {
  engine::Instantiate(PopupTemplate())->SetName("Popup");

  GameObject* canvas = GameObject::Create("Loading Canvas");
  GameObject* bar = GameObject::Create("Progress Bar");
  bar->transform()->SetParent(canvas->transform());
  auto* slider = bar->AddComponent<engine::Slider>();
  slider->SetMinValue(0);
  slider->SetMaxValue(100);
  GameObject* status = GameObject::Create("Status");
  status->transform()->SetParent(canvas->transform());
  auto* text = status->AddComponent<engine::Text>();

  GameObject* loginPanel = GameObject::Create("Login Panel");
  loginPanel->transform()->SetParent(canvas->transform());
  loginPanel->SetActive(false);

  // The device watcher and the frame-rate label live from the first scene on. This scene's
  // settings screen applies the stored settings once, before the loaders read the tier.
  GameObject::Create("DeviceChange")->AddComponent<DeviceChange>();
  engine::Instantiate(engine::Prefab{"FpsCounter", [](GameObject& root) {
    root.AddComponent<FpsCounter>()->text = root.AddComponent<engine::Text>();
  }});
  engine::Instantiate(engine::Prefab{"Settings", [](GameObject& root) {
    root.AddComponent<SettingsManager>()->firstScene = true;
  }});

  GameObject* spawnPoint = GameObject::Create("Car Spawn");
  GameObject* preview = GameObject::Create("Loading Spawn");
  preview->AddComponent<LoadingSpawn>()->carSpawnLocation = spawnPoint->transform();

  // Loaders first, in chain order; the stack collects them when it is created.
  GameObject* loading = GameObject::Create("Loading Stack");
  loading->AddComponent<VersionCheckLoader>();
  loading->AddComponent<ShadersLoader>();
  loading->AddComponent<ServerLoginLoader>()->ui = loginPanel;
  loading->AddComponent<AppUpdaterLoader>();
  auto* stack = loading->AddComponent<LoadingStack>();
  stack->nextScene = kMainMenuSceneName;
  stack->progressBar = slider;
  stack->progressText = text;
}
