#pragma once

#include <string>
#include <string_view>

/// The session's photo step: sets the photo's size (x1, x2, x4) and file type (jpg, png), presses
/// the drone HUD's shutter while the drone flies, waits until the capture is over and prints where
/// the photo was saved, its size in pixels and in bytes.
namespace PhotoStep {

/// True when every word of the step's text is a size or a file type, at most one of each.
bool Parse(std::string_view text);
/// Call every frame of the step with whether it pressed yet; true once done. `why` is set when
/// the step cannot be done.
bool Run(std::string_view text, bool& pressed, std::string& why);

}  // namespace PhotoStep
