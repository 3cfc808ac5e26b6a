/*
 * On its first active frame, opens the menu's settings screen, applies the changes in order,
 * prints the resulting settings and closes the screen again.
 */
#include "SettingsWalk.h"

#include <cstdio>

#include "HeadlessPlayer.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "settings/SettingsManager.h"

void SettingsWalk::BeforeFrame(float) {
  if (Done()) return;
  // Set before the first press, so that a menu without the screen ends the walk too instead of
  // being tried again every frame.
  done_ = true;
  engine::GameObject* canvas = engine::GameObject::Find("Main Menu Canvas");
  if (!HeadlessPlayer::Press(canvas, "Settings")) {
    std::printf("The menu shows no settings screen; the settings stay as they are.\n");
    return;
  }
  engine::Transform* at = canvas->transform()->Find("Settings Screen");
  SettingsManager* screen = at ? at->gameObject()->GetComponent<SettingsManager>() : nullptr;
  if (!screen) return;
  for (const SettingChange& change : changes_) {
    std::string refused;
    // One refusal does not stop the changes after it; when no reason comes back, the key is
    // printed alone.
    if (SettingsScript::Apply(*screen, change, refused))
      std::printf("%s\n", engine::Format("Setting changed: {0} = {1}.", change.key, change.value).c_str());
    else
      std::printf("Setting refused: %s.\n", refused.empty() ? change.key.c_str() : refused.c_str());
  }
  std::fputs(SettingsScript::Report("Settings now").c_str(), stdout);
  HeadlessPlayer::Press(screen->gameObject(), "Close");
}
