#include "GarageNavigation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "input/UiNavigationScope.h"
#include "tuning/UIController.h"

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr Vector2 kControlSize{300, 60};
constexpr float kTop = 300;
constexpr float kPitch = 80;
constexpr float kTunersX = -600;
constexpr float kPanelX = 0;
// Cancel and Buy stand side by side under the middle column, so Down from any tuner's control
// reaches them.
constexpr float kShopY = -600;
constexpr float kShopHalfGap = 170;

engine::Selectable* Place(GameObject* at, Vector2 position) {
  if (!at) return nullptr;
  auto* rect = engine::RectTransform::Ensure(at);
  rect->SetSizeDelta(kControlSize);
  rect->SetAnchoredPosition(position);
  return at->GetComponent<engine::Selectable>();
}

// The colour pickers' number fields and the plate's region list are typed or dragged, not walked.
bool Walkable(const engine::Selectable* control) {
  const GameObject* go = control->gameObject();
  return go->GetComponent<engine::Button>() || go->GetComponent<engine::Slider>() || go->GetComponent<engine::Toggle>();
}

// One panel shows at a time, so every panel's controls share the middle column.
void AddPanel(GameInput::UiNavigationScope* scope, GameObject* panel) {
  float y = kTop;
  for (engine::Selectable* control : panel->GetComponentsInChildren<engine::Selectable>(true)) {
    if (!Walkable(control)) continue;
    scope->elements.emplace_back(Place(control->gameObject(), {kPanelX, y}));
    y -= kPitch;
  }
}

}  // namespace

GameInput::UiNavigationScope* BuildGarageNavigation(GameObject* garage) {
  auto* shop = garage->GetComponent<TuningShop::UIController>();
  if (!shop) return nullptr;
  auto* scope = garage->AddComponent<GameInput::UiNavigationScope>();
  // The garage stands open beside the showroom: the pad walks it only once the menu's Tuning
  // button is pressed.
  scope->SetEnabled(false);
  float y = kTop;
  for (const engine::Ref<GameObject>& button : shop->_tunerButtons) {
    if (engine::Selectable* element = Place(button.get(), {kTunersX, y})) scope->elements.emplace_back(element);
    y -= kPitch;
  }
  for (const engine::Ref<engine::Component>& tuner : shop->_tunersUI)
    if (tuner) AddPanel(scope, tuner->gameObject());
  if (engine::Transform* cancel = garage->transform()->Find("Cancel Tuning"))
    scope->elements.emplace_back(Place(cancel->gameObject(), {kPanelX - kShopHalfGap, kShopY}));
  if (shop->_buyButton)
    scope->elements.emplace_back(Place(shop->_buyButton->gameObject(), {kPanelX + kShopHalfGap, kShopY}));
  if (!scope->elements.empty()) scope->firstSelected = scope->elements.front();

  engine::Ref<GameInput::UiNavigationScope> walk(scope);
  scope->onCancel.AddHandler([walk] {
    if (walk) walk->SetEnabled(false);
  });
  return scope;
}
