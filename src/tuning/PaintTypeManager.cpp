/*
 * Loads the paint finish table and looks up entries so that an index out of range still gives one:
 * with 5 entries, -1 gives entry 0 and 9 gives entry 4.
 */
#include "tuning/PaintTypeManager.h"

#include <algorithm>

#include "engine/data/Resources.h"

std::shared_ptr<const PaintTypeManager> PaintTypeManager::Instance() {
  return engine::Resources::Load<PaintTypeManager>(ResourceName);
}

const PaintType* PaintTypeManager::Clamped(const std::vector<PaintType>& types, int index) {
  if (types.empty()) return nullptr;
  return &types[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(types.size()) - 1))];
}
