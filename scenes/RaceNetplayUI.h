#pragma once

#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class Selectable;
}  // namespace engine

/// What the players panel needs of the pause menu.
struct PauseMenuParts {
  /// Shown while the game is paused; the panel lives under it.
  engine::GameObject* paused = nullptr;
  /// Moved aside while the panel shows.
  engine::RectTransform* window = nullptr;
  std::vector<engine::Selectable*> buttons;
};

/// The room's chat and vote-kick on their scene view, and the HUD's online sub-panel with the chat
/// panel, the vote banner and the name labels. Built before the HUD wakes, so it finds the panel.
void BuildRaceNetplayHud(engine::GameObject* hud);
/// The players panel with its report dialog in the pause menu.
void BuildRaceNetplayPause(const PauseMenuParts& pause);
