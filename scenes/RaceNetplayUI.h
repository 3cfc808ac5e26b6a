#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Selectable;
}  // namespace engine

/// What the players panel needs of the pause menu.
struct PauseMenuParts {
  /// Shown while the game is paused; the panel lives under it.
  engine::Ref<engine::GameObject> paused;
  /// Moved aside while the panel shows.
  engine::Ref<engine::RectTransform> window;
  std::vector<engine::Ref<engine::Selectable>> buttons;
};

/// The room's chat and vote-kick on their scene view, and the HUD's online sub-panel with the chat
/// panel, the vote banner and the name labels. Built before the HUD wakes, so it finds the panel.
void BuildRaceNetplayHud(engine::GameObject* hud);
/// The players panel with its report dialog in the pause menu.
void BuildRaceNetplayPause(const PauseMenuParts& pause);
