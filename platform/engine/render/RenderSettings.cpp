#include "engine/render/RenderSettings.h"

#include "engine/render/RenderPipeline.h"

#include "engine/core/Reset.h"

namespace engine::render {
namespace {

struct State {
  int bounces = 1;
  int msaa = 2;
};
State& S() {
  static State s;
  return s;
}
const bool registered = OnReset([] { S() = State{}; });

}  // namespace

int RenderSettings::reflectionBounces() { return S().bounces; }
void RenderSettings::SetReflectionBounces(int bounces) { S().bounces = bounces; }
int RenderPipeline::msaaSampleCount() { return S().msaa; }
void RenderPipeline::SetMsaaSampleCount(int samples) { S().msaa = samples; }

}  // namespace engine::render
