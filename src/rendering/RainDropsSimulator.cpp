#include "rendering/RainDropsSimulator.h"

#include "engine/core/Ref.h"
#include "engine/core/Reset.h"

namespace {

engine::Ref<RainDropsSimulator>& Current() {
  static engine::Ref<RainDropsSimulator> current;
  return current;
}

const bool registered = engine::OnReset([] { Current().reset(); });

}  // namespace

RainDropsSimulator* RainDropsSimulator::Instance() { return Current().get(); }

void RainDropsSimulator::Awake() { Current() = engine::Ref<RainDropsSimulator>(this); }

void RainDropsSimulator::OnDestroy() {
  if (Current().get() == this) Current().reset();
}
