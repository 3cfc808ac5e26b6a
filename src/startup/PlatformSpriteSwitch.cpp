#include "startup/PlatformSpriteSwitch.h"

// The game ships only as an Android build (the desktop player stands in for it), so the Android
// picture is the one shown; the other two stay configured for builds that do not exist yet.
void PlatformSpriteSwitch::Awake() {
  if (image) image->SetSprite(android);
}
