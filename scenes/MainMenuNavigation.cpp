#include "MainMenuNavigation.h"

#include "GarageNavigation.h"
#include "LobbyNavigation.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystemUIInputModule.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "input/UiNavigationScope.h"

using engine::GameObject;
using engine::Vector2;

namespace {

struct Spot {
  const char* path;
  Vector2 at;
};

// The showroom's row along the bottom of the screen, from the canvas centre, and the way online
// above Start. Buy and Select share their place: the menu shows one of them.
constexpr Spot kShowroomRow[] = {
    {"Previous Car", {-420, -400}}, {"Buy", {0, -400}}, {"Select", {0, -400}}, {"Next Car", {420, -400}}, {"Start", {800, -400}},
    {"Online", {800, -290}}};
constexpr Vector2 kButtonSize{300, 90};
// The map list runs along the top.
constexpr float kMapRowY = 420;
constexpr float kMapRowStart = -640;
constexpr float kMapRowStep = 320;
// The customisation buttons stand in a column on the left, beside the previous-car button.
constexpr float kCustomizationX = -1000;
constexpr float kCustomizationTop = 200;
constexpr float kCustomizationStep = 110;

engine::Selectable* Place(engine::Transform* at, Vector2 position) {
  if (!at) return nullptr;
  auto* rect = engine::RectTransform::Ensure(at->gameObject());
  rect->SetSizeDelta(kButtonSize);
  rect->SetAnchoredPosition(position);
  return at->gameObject()->GetComponent<engine::Selectable>();
}

}  // namespace

void BuildMainMenuNavigation(GameObject* canvas) {
  if (!engine::EventSystem::current()) {
    GameObject* events = GameObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<engine::input::InputSystemUIInputModule>();
  }
  auto* scope = canvas->AddComponent<GameInput::UiNavigationScope>();
  // Listed, so the stats bars and the garage's controls on the same canvas stay out of the walk.
  for (const Spot& spot : kShowroomRow)
    if (engine::Selectable* element = Place(canvas->transform()->Find(spot.path), spot.at))
      scope->elements.emplace_back(element);
  if (engine::Transform* maps = canvas->transform()->Find("Maps")) {
    float x = kMapRowStart;
    for (engine::Transform* map : maps->children()) {
      if (engine::Selectable* element = Place(map, {x, kMapRowY})) scope->elements.emplace_back(element);
      x += kMapRowStep;
    }
  }
  float y = kCustomizationTop;
  if (engine::Transform* column = canvas->transform()->Find("Customization/Customization Buttons"))
    for (engine::Transform* button : column->children()) {
      if (engine::Selectable* element = Place(button, {kCustomizationX, y})) scope->elements.emplace_back(element);
      y -= kCustomizationStep;
    }
  if (engine::Transform* garage = canvas->transform()->Find("Garage")) BuildGarageNavigation(garage->gameObject());
  if (engine::Transform* lobby = canvas->transform()->Find("Lobby")) BuildLobbyNavigation(lobby->gameObject());
  if (engine::Transform* start = canvas->transform()->Find("Start"))
    scope->firstSelected = start->gameObject()->GetComponent<engine::Selectable>();
}
