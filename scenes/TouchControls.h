#pragma once

namespace engine {
class GameObject;
}

/// Builds the race screen's on-screen driving controls under the race canvas: pedals, handbrake,
/// NOS, steering buttons, steering wheel, joystick and the sequential shifter, on a canvas of their
/// own above the HUD, run by `Kinemo_MobileInputs`. Makes the scene's event system when it has none,
/// so fingers reach them.
void BuildTouchControls(engine::GameObject* raceCanvas);

/// Builds the screen-wide panel under the HUD that orbits the driving camera by drag.
void BuildCameraDragPanel(engine::GameObject* raceCanvas);
