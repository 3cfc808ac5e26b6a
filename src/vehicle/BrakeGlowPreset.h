#pragma once

/// How a brake disc glows with its temperature; Custom keeps the configured range and colours.
enum class BrakeGlowPreset { Street = 0, Performance = 1, Track = 2, Custom = 3 };
