#pragma once

#include <string_view>

/// How much the program prints. By default it shows the player's view: scene changes, what the
/// player did and saw, each run's summary, and the game's warnings and errors. With the full log
/// (`--log all`, `-v`) it also prints every line the game logs and the analytics events.
namespace ProgramLog {

/// Routes the game's log for the run; call once before the game boots.
void Install(bool full);
bool Full();
/// Prints a line of the full log only.
void Detail(std::string_view line);

}  // namespace ProgramLog
