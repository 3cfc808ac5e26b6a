/*
 * Returns a prefab whose builder puts the loading component on the root and hands it the canvas
 * group, slider, tip text and phrases directly, so the component needs no search by name for them.
 */
#include "LoadingScreenTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menu/LN_LoadingScreen.h"

using engine::GameObject;

engine::Prefab LoadingScreenTemplate() {
  return engine::Prefab{"Loading Screen", [](GameObject& root) {
    root.AddComponent<engine::Canvas>();
    auto* screen = root.AddComponent<LN_LoadingScreen>();
    screen->group = root.AddComponent<engine::CanvasGroup>();
    // Starts fully transparent and lets clicks through, so a freshly made overlay neither covers
    // nor blocks the screen under it.
    screen->group->SetAlpha(0);
    screen->group->SetInteractable(false);
    screen->group->SetBlocksRaycasts(false);

    GameObject* bar = GameObject::Create("Progress Bar");
    bar->transform()->SetParent(root.transform());
    engine::RectTransform::Ensure(bar);
    screen->slider = bar->AddComponent<engine::Slider>();

    GameObject* tip = GameObject::Create("Tip");
    tip->transform()->SetParent(root.transform());
    engine::RectTransform::Ensure(tip);
    screen->text = tip->AddComponent<engine::Text>();

    screen->table = "Loading Tips";
    screen->shadersCompilation = {"Loading", "Shaders compilation"};
  }};
}
