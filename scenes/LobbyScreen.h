#pragma once

namespace engine {
class GameObject;
}
class LN_MainMenuHandler;

/// The online lobby of the main menu: hidden until the "Online" button opens it; its panels,
/// region picker, room list, room creation, password prompt, map picker and in-room buttons.
void BuildLobbyScreen(engine::GameObject* canvas, LN_MainMenuHandler* menu);
