#pragma once

#include <string>

/// Draws the main camera's view on the processor and writes it to `path` as a PNG. Prints what
/// it saved, or why nothing was saved; returns false then.
bool TakeSnapshot(const std::string& path);
