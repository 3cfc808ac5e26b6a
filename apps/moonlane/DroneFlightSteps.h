#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The session's steps on a flying drone: its photo look, the look's intensity and exposure, where
/// it looks, stick flights, clean view, what the camera follows and the gyroscope look with the
/// phone tilted. Each works through the drone's own HUD and components.
namespace DroneFlightSteps {

enum class Kind { Filter, Intensity, Exposure, Look, Fly, CleanView, Focus, Gyro, TiltPhone };

/// The numbers of a step's text, or nullopt (and `why`) when the text does not fit the step.
std::optional<std::vector<float>> Parse(Kind kind, std::string_view text, std::string& why);

/// Call every frame of the step with the seconds it has run and whether it began; true once done.
/// `why` is set when the step cannot be done.
bool Run(Kind kind, std::string_view text, double elapsed, bool& begun, std::string& why);

/// Whether the drone is up, its HUD over the race.
bool Flying();

/// While the drone flies, its photo look as the player sees it ("look "Comic" (2 of 12)");
/// empty otherwise.
std::string DescribeLook();
/// While the drone flies, what its HUD chose: what the camera follows, the panel and the look
/// ("camera follows car, camera panel open, look "Off" (0 of 12)"); empty otherwise.
std::string DescribeHud();

/// Call every frame: the phone's attitude sensor, once a step reached for it, reports how the
/// phone is held while it is switched on, as a real one samples all the time.
void FeedPhone();

}  // namespace DroneFlightSteps
