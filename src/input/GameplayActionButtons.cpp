/*
 * Subscribes to Gameplay actions while the component is enabled and turns them into pointer events
 * on the entries' target buttons through `UiButtonPresser`. `OnEnable` stores the action and the
 * handler ids in each entry, and `OnDisable` uses them to unsubscribe and then clears them. An
 * entry whose action is null is therefore unbound.
 */
#include "input/GameplayActionButtons.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionMap.h"
#include "input/GameInputAssets.h"
#include "input/UiButtonPresser.h"

namespace GameInput {

void GameplayActionButtons::OnEnable() {
  engine::input::InputActionMap* map = GameInputAssets::GameplayMap();
  if (!map || entries.empty()) return;
  for (Entry& entry : entries) {
    if (entry.actionName.empty()) continue;
    engine::input::InputAction* action = map->FindAction(entry.actionName);
    if (!action) {
      engine::Debug::LogWarning("GameInput: the Gameplay map has no '" + entry.actionName + "' action, so " +
                                gameObject()->name() + " cannot bind it.");
      continue;
    }
    entry.action = action;
    // The handlers capture this copy rather than the entry, so they do not depend on where the
    // vector keeps its elements.
    engine::Ref<engine::GameObject> target = entry.target;
    if (entry.hold) {
      entry.performed = action->performed.AddHandler(this, [target](const auto&) {
        UiButtonPresser::SetPressed(target.get(), true);
      });
      entry.canceled = action->canceled.AddHandler(this, [target](const auto&) {
        UiButtonPresser::SetPressed(target.get(), false);
      });
    } else {
      entry.performed = action->performed.AddHandler(this, [target](const auto&) { UiButtonPresser::Press(target.get()); });
    }
  }
}

void GameplayActionButtons::OnDisable() {
  for (Entry& entry : entries) {
    if (!entry.action) continue;
    entry.action->performed.RemoveHandler(entry.performed);
    if (entry.hold) {
      entry.action->canceled.RemoveHandler(entry.canceled);
      // With the canceled handler gone, nothing else here would lift a button that was held when
      // the component got disabled.
      UiButtonPresser::SetPressed(entry.target.get(), false);
    }
    entry.action = nullptr;
    entry.performed = 0;
    entry.canceled = 0;
  }
}

}  // namespace GameInput
