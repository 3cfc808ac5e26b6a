/*
 * Assembles the first scene in a single pass: the popup, then a canvas with a progress bar, a
 * status text and a login panel, then the loading objects. The order matters because the later
 * components are handed pointers to the earlier objects: the login loader gets the panel, and the
 * stack gets the bar and the text.
 */
#include "StartScene.h"

#include <memory>

#include "GameScenes.h"
#include "PopupScreen.h"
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
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using engine::GameObject;

void BuildStartScene() {
  BuildPopup();

  GameObject* canvas = GameObject::Create("Loading Canvas");
  GameObject* bar = GameObject::Create("Progress Bar");
  bar->transform()->SetParent(canvas->transform());
  auto* slider = bar->AddComponent<engine::Slider>();
  // The range is 0 to 100, so a value of 50 half fills the bar; a fraction from 0 to 1 would
  // barely move it.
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
    // The right side of an assignment is evaluated first, so the Text is added before the
    // FpsCounter that points at it.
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
  // A new loader belongs above this line, at its place in the chain; one added below would miss
  // the collection.
  auto* stack = loading->AddComponent<LoadingStack>();
  stack->nextScene = kMainMenuSceneName;
  stack->progressBar = slider;
  stack->progressText = text;
}
