#pragma once

/// The main menu's showroom: the menu controller, the car spot, its orbit camera and drag area,
/// and the buttons for stepping, buying, selecting, the map and mode choice and the start.
void BuildMainMenuScene();
