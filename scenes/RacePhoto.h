#pragma once

namespace engine {
class GameObject;
}

/// The drone's photo shutter: the photo taker on the drone manager's object, the full-screen
/// shutter image on a canvas above everything, and the shutter button on the drone HUD.
void BuildRacePhoto(engine::GameObject* droneRoot, engine::GameObject* hudGroup);
