#pragma once

/// Builds a race scene's interface: the HUD, the pause menu and the results panel, wired as the
/// scene would wire them.
void BuildRaceInterface();
