#pragma once

namespace engine {
class GameObject;
}

/// Gives the button on `go` the default tap (a click) when it is pressed.
void BindTapHaptic(engine::GameObject* go);
