#pragma once

namespace engine {
class GameObject;
}

/// The first-start nickname screen over the main menu: a name field and the Go button. It
/// leaves once a name is given, and skips itself at later starts with a valid stored name.
void BuildNicknameScreen(engine::GameObject* canvas);
