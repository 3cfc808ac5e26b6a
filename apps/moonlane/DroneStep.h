#pragma once

#include <string>

/// The session's drone step: presses the race HUD's drone button (on) or the drone HUD's exit
/// (off), then prints where the drone is and what it took over.
namespace DroneStep {

/// Call every frame of the step with whether it pressed yet; true once done. `why` is set when
/// the step cannot be done.
bool Run(bool on, bool& pressed, std::string& why);

}  // namespace DroneStep
