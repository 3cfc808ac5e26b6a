#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Corvane::Drone::PostFX {
class DroneFilters;
}

/// The drone's photo looks in a race scene: the filter volume and the filter selection with the
/// game's twelve looks on the drone manager's object; the look carousel with live tiles on the
/// HUD; the intensity, exposure, depth-of-field, flare, rain-drop and anti-aliasing rows in the
/// camera panel, with the drone's own global volume behind them. `eye` is the drone's view.
Corvane::Drone::PostFX::DroneFilters* BuildDroneFilters(engine::GameObject* root, engine::GameObject* hud,
                                                        engine::GameObject* panel, engine::Transform* eye);
