#pragma once

namespace engine {
class GameObject;
}
class SettingsManager;

/// The settings screen a player uses: one choice row per setting, the sensitivity and sound
/// sliders, and the nickname field, each bound to the screen's appliers. Built inactive under
/// `parent` when `hidden`, with a "Close" button that hides it again; else shown with its parent.
SettingsManager* BuildSettingsScreen(engine::GameObject* parent, bool hidden);
