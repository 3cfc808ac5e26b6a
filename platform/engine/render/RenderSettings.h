#pragma once

namespace engine::render {

/// Scene-wide lighting settings.
class RenderSettings {
 public:
  static int reflectionBounces();
  static void SetReflectionBounces(int bounces);
};

}  // namespace engine::render
