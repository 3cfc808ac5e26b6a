#pragma once

/// Makes the thirteen look components known by their type names (for profiles and lookups by
/// name). Safe to call any number of times.
void RegisterDroneFilterTypes();
