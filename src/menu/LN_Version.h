#pragma once

/// The build's version label.
struct LN_Version {
  static constexpr const char* version = "V5.0";
};
