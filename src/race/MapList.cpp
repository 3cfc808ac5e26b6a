/*
 * Loads the map table and looks up entries by scene name, searching from the back so that a later
 * duplicate wins, and returning a copy.
 */
#include "race/MapList.h"

#include "engine/data/Resources.h"

std::shared_ptr<const MapList> MapList::Instance() { return engine::Resources::Load<MapList>("Map List"); }

std::optional<MapList::Map> MapList::GetByName(std::string_view name) const {
  for (auto it = maps.rbegin(); it != maps.rend(); ++it)
    if (it->referenceName == name) return *it;
  return std::nullopt;
}
