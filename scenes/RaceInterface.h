#pragma once

/// Builds a race scene's interface: the HUD, the pause menu and the results panel, wired as the
/// scene would wire them.
void BuildRaceInterface();

/// The place name of the results panel's rewarded ad, whose reward doubles the run's money.
inline constexpr const char* DoubleRewardPlace = "Double Reward";
