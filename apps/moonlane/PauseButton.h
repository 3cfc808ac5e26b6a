#pragma once

class HeadlessDriver;

/// The race's pause button as the driver reaches it: Escape on its keyboard, Start on its pad, the
/// back button on a phone.
namespace PauseButton {

/// Presses it for the coming frame and says so.
void Press(HeadlessDriver& driver);

}  // namespace PauseButton
