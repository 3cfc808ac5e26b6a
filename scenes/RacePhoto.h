#pragma once

namespace engine {
class GameObject;
}

/// The drone's photo shutter: the photo taker on the drone manager's object (shooting through the
/// drone view's anti-aliasing when the object has it), the full-screen shutter image on a canvas
/// above everything, and the shutter button on the drone HUD.
void BuildRacePhoto(engine::GameObject* droneRoot, engine::GameObject* hudGroup);
