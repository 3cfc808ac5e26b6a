#include "rendering/RainDropsSimulator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reset.h"

namespace {

engine::Ref<RainDropsSimulator>& Current() {
  static engine::Ref<RainDropsSimulator> current;
  return current;
}

const bool registered = engine::OnReset([] { Current().reset(); });

}  // namespace

RainDropsSimulator* RainDropsSimulator::Instance() {
  if (!Current()) Current() = engine::Ref<RainDropsSimulator>(engine::FindObjectOfType<RainDropsSimulator>());
  return Current().get();
}
