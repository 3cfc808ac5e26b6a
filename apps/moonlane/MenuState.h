#pragma once

/// Where the player stands, as the program's requests need to know it.
namespace MenuState {

/// The main menu is on screen and no race is loading from it.
bool InMenu();

}  // namespace MenuState
