#include "LobbyNavigation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "input/UiNavigationScope.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

struct Spot {
  const char* path;
  Vector2 at;
  Vector2 size;
};

constexpr Vector2 kFieldSize{500, 60};
constexpr Vector2 kButtonSize{200, 70};

// The room list and the creation panel share the middle: the lobby shows one of them.
constexpr Spot kSpots[] = {
    {"Room List Panel/Search", {0, 380}, kFieldSize},
    {"Room List Panel/Room List", {0, 280}, {0, 0}},
    {"Create Room Panel/Room Name", {-300, 300}, kFieldSize},
    {"Create Room Panel/Room Password", {-300, 210}, kFieldSize},
    {"Create Room Panel/Player Count", {-300, 120}, kFieldSize},
    {"Create Room Panel/Create", {-300, -200}, kButtonSize},
    {"Password Panel/Password", {0, 100}, kFieldSize},
    {"Password Panel/Enter", {-120, 0}, kButtonSize},
    {"Password Panel/Cancel", {120, 0}, kButtonSize},
};
constexpr float kBarY = -450;
constexpr float kBarStart = -880;
constexpr float kBarStep = 220;
constexpr float kMapRowY = 0;
constexpr float kMapRowStart = -600;
constexpr float kMapRowStep = 240;
constexpr float kRegionsX = 800;
constexpr float kRegionsTop = 350;
constexpr float kRegionsStep = 80;

void Place(Transform* at, Vector2 position, Vector2 size) {
  if (!at) return;
  auto* rect = engine::RectTransform::Ensure(at->gameObject());
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
}

// Each child of `row` that can take the focus, from `start` on by `step`.
void PlaceRow(Transform* row, Vector2 start, Vector2 step, Vector2 size) {
  if (!row) return;
  Vector2 at = start;
  for (Transform* child : row->children()) {
    if (!child->gameObject()->GetComponent<engine::Selectable>()) continue;
    Place(child, at, size);
    at = at + step;
  }
}

engine::Selectable* SelectableAt(Transform* root, const char* path) {
  Transform* at = root->Find(path);
  return at ? at->gameObject()->GetComponent<engine::Selectable>() : nullptr;
}

void BuildPasswordPrompt(Transform* lobby) {
  Transform* panel = lobby->Find("Password Panel");
  if (!panel) return;
  // On the panel itself: the prompt opens over the room list and is walked alone.
  auto* scope = panel->gameObject()->AddComponent<GameInput::UiNavigationScope>();
  scope->firstSelected = SelectableAt(panel, "Password");
  if (Transform* cancel = panel->Find("Cancel")) scope->cancelTarget = cancel->gameObject();
}

}  // namespace

void BuildLobbyNavigation(GameObject* lobby) {
  Transform* root = lobby->transform();
  for (const Spot& spot : kSpots) Place(root->Find(spot.path), spot.at, spot.size);
  PlaceRow(root->Find("Lobby Buttons"), {kBarStart, kBarY}, {kBarStep, 0}, kButtonSize);
  PlaceRow(root->Find("Create Room Panel/Map Selection"), {kMapRowStart, kMapRowY}, {kMapRowStep, 0}, kButtonSize);
  PlaceRow(root->Find("Regions"), {kRegionsX, kRegionsTop}, {0, -kRegionsStep}, kButtonSize);
  BuildPasswordPrompt(root);

  // Every control under the lobby is a member: the room lines come and go with the list.
  auto* scope = lobby->AddComponent<GameInput::UiNavigationScope>();
  scope->firstSelected = SelectableAt(root, "Lobby Buttons/Quick Match");
  if (Transform* back = root->Find("Lobby Buttons/Back")) scope->cancelTarget = back->gameObject();
}
