#pragma once

namespace engine {
class GameObject;
}

namespace Corvane::Drone::PostFX {
class DroneFilters;
}

/// The drone's photo looks in a race scene: the filter volume, the filter selection with the
/// game's twelve looks on the drone manager's object, and the intensity and exposure rows in the
/// camera panel.
Corvane::Drone::PostFX::DroneFilters* BuildDroneFilters(engine::GameObject* root, engine::GameObject* panel);
