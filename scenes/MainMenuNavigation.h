#pragma once

namespace engine {
class GameObject;
}

/// Lets a pad or the keys walk the main menu: the scene's event system and input module, where
/// the controls the pad reaches sit on the canvas, and the menu's navigation scope over them.
void BuildMainMenuNavigation(engine::GameObject* canvas);
