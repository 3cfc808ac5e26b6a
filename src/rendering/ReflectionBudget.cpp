/*
 * Keeps one process-wide face budget in a file-local variable: writes are clamped and reported to
 * listeners, while an engine reset puts back 2 without raising Changed.
 */
#include "rendering/ReflectionBudget.h"

#include <algorithm>

#include "engine/core/Reset.h"

engine::StaticEvent<> ReflectionBudget::Changed;

namespace {

int maxFaces = 2;
const bool registered = engine::OnReset([] { maxFaces = 2; });

}  // namespace

int ReflectionBudget::MaxFacesPerFrame() { return maxFaces; }

void ReflectionBudget::SetMaxFacesPerFrame(int value) {
  value = std::clamp(value, 0, 6);
  if (value == maxFaces) return;
  maxFaces = value;
  Changed.Raise();
}
