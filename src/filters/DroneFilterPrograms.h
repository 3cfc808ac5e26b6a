#pragma once

/// The looks' shaders on the processor: registers a program for every look's shader and for the
/// preview shader, so a frame rasterized through a look shows it. Safe to call again (after a
/// reset forgot them, say).
class DroneFilterPrograms {
 public:
  static void Register();
};
