#pragma once

namespace engine {
class GameObject;
}

/// The race scene's photo drone: its body and camera, its canvas with the HUD and the pad's scope,
/// the manager's object with the input and gyroscope look, the race HUD's drone button and the
/// pause menu's, and the race canvas's state that hides the race HUD while the drone flies.
void BuildRaceDrone(engine::GameObject* raceCanvas);
