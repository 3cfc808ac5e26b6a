/*
 * Builds one line from the active map buttons and compares it with the locks remembered from the
 * last visit. A map is announced as unlocked only if it was locked then and is open now.
 */
#include "MapLocksReport.h"

#include <cstdio>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "account/DistanceProgress.h"
#include "race/MapUnlockButton.h"

void MapLocksReport::MenuShown() {
  std::set<std::string> locked;
  std::string line = engine::Format("Maps ({0:F1} km driven in all):", DistanceProgress::TotalKm());
  for (MapUnlockButton* button : MapUnlockButton::active()) {
    const std::string& map = button->gameObject()->name();
    if (button->IsUnlocked()) {
      line += " " + map + " open;";
      if (seen_ && locked_.contains(map)) std::printf("Map unlocked: %s.\n", map.c_str());
      continue;
    }
    locked.insert(map);
    line += " " + map + " locked (" + (button->lockLabel ? button->lockLabel->text() : button->ProgressText()) + ");";
  }
  // With no map buttons the line ends in a colon and stays as it is.
  if (!line.empty() && line.back() == ';') line.back() = '.';
  std::printf("%s\n", line.c_str());
  locked_ = std::move(locked);
  seen_ = true;
}
