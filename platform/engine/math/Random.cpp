/*
 * Forwards every static call to one shared generator, so each draw by one caller shifts the
 * sequence that later callers see. Saving state() and passing it to SetState replays the draws.
 */
#include "engine/math/Random.h"

namespace engine {
namespace {

RandomGenerator& Global() {
  // Built on first use, so the default seed applies until InitState or SetState is called.
  static RandomGenerator generator(Random::kDefaultSeed);
  return generator;
}

}  // namespace

void Random::InitState(int seed) { Global().InitState(seed); }
Random::State Random::state() { return Global().state(); }
void Random::SetState(const State& state) { Global().SetState(state); }
float Random::value() { return Global().value(); }
float Random::Range(float min, float max) { return Global().Range(min, max); }
int Random::Range(int min, int max) { return Global().Range(min, max); }
Vector3 Random::insideUnitSphere() { return Global().insideUnitSphere(); }
Vector3 Random::onUnitSphere() { return Global().onUnitSphere(); }
Vector2 Random::insideUnitCircle() { return Global().insideUnitCircle(); }
Quaternion Random::rotation() { return Global().rotation(); }

}  // namespace engine
