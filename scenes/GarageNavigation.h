#pragma once

namespace engine {
class GameObject;
}
namespace GameInput {
class UiNavigationScope;
}

/// The garage's walk for a pad: its tuner buttons down the left, the open tuner's buttons, toggles
/// and sliders in the middle, Cancel and Buy below them. The scope starts disabled: the menu's
/// Tuning button enables it, and Cancel hands the pad back to the menu.
GameInput::UiNavigationScope* BuildGarageNavigation(engine::GameObject* garage);
