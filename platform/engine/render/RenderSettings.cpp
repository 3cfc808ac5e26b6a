/*
 * Keeps one process-wide set of reflection and fog values behind static getters and setters. Every
 * accessor goes through the same function-local state, so a change shows in the next read from
 * anywhere. Values are stored as given, with no clamping and no check of the fog start against its
 * end.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Reset.h"

namespace engine::render {
namespace {

struct State {
  int bounces = 1;
  bool fog = false;
  float fogDensity = 0.01f;
  Color fogColor = Color::gray();
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogStart = 0;
  float fogEnd = 300;
};
State& S() {
  static State s;
  return s;
}
// Assigning a new State restores the initializers above in one step, so a field added there with a
// default is reset too.
const bool registered = OnReset([] { S() = State{}; });

}  // namespace

int RenderSettings::reflectionBounces() { return S().bounces; }
void RenderSettings::SetReflectionBounces(int bounces) { S().bounces = bounces; }
bool RenderSettings::fog() { return S().fog; }
void RenderSettings::SetFog(bool enabled) { S().fog = enabled; }
float RenderSettings::fogDensity() { return S().fogDensity; }
void RenderSettings::SetFogDensity(float density) { S().fogDensity = density; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(const Color& color) { S().fogColor = color; }
FogMode RenderSettings::fogMode() { return S().fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { S().fogMode = mode; }
float RenderSettings::fogStartDistance() { return S().fogStart; }
void RenderSettings::SetFogStartDistance(float distance) { S().fogStart = distance; }
float RenderSettings::fogEndDistance() { return S().fogEnd; }
void RenderSettings::SetFogEndDistance(float distance) { S().fogEnd = distance; }

}  // namespace engine::render
