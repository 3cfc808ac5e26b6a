#include "StartScene.h"

#include "GameScenes.h"
#include "core/GameObject.h"
#include "startup/AppUpdaterLoader.h"
#include "startup/LoadingSpawn.h"
#include "startup/LoadingStack.h"
#include "startup/ServerLoginLoader.h"
#include "startup/ShadersLoader.h"
#include "startup/VersionCheckLoader.h"
#include "ui/Slider.h"
#include "ui/Text.h"

using engine::GameObject;

void BuildStartScene() {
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
