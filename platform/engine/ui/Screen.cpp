/*
 * Holds the display's values in one shared state that the static getters read. The size, safe
 * area, orientation and dpi setters store first and then raise the changed event, so a listener
 * that reads Screen sees the new values. They raise it even when the value is the same as before.
 * The autorotation setters just store their flag.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/core/Reset.h"

namespace engine {
namespace {

struct State {
  int width = 1920;
  int height = 1080;
  float dpi = 400;
  Rect safeArea{0, 0, 1920, 1080};
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  bool portrait = true, portraitUpsideDown = true, landscapeLeft = true, landscapeRight = true;
};

// Function-local, so it is built on first use, even when that happens during another file's static
// initialisation.
State& state() {
  static State s;
  return s;
}

StaticEvent<>& changedEvent() {
  static StaticEvent<> e;
  return e;
}

// A reset restores the defaults without raising the changed event.
const bool registered = OnReset([] { state() = State{}; });

}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
float Screen::dpi() { return state().dpi; }
Rect Screen::safeArea() { return state().safeArea; }
ScreenOrientation Screen::orientation() { return state().orientation; }

void Screen::SetResolution(int width, int height) {
  // At least one pixel each way, so (0, -5) becomes 1 x 1.
  state().width = std::max(width, 1);
  state().height = std::max(height, 1);
  // This replaces an earlier SetSafeArea, so set a custom area after the resolution.
  state().safeArea = Rect(0, 0, static_cast<float>(state().width), static_cast<float>(state().height));
  changedEvent().Raise();
}

void Screen::SetSafeArea(const Rect& area) {
  state().safeArea = area;
  changedEvent().Raise();
}

void Screen::SetOrientation(ScreenOrientation orientation) {
  state().orientation = orientation;
  changedEvent().Raise();
}

void Screen::SetDpi(float dpi) {
  state().dpi = dpi;
  changedEvent().Raise();
}

bool Screen::autorotateToPortrait() { return state().portrait; }
bool Screen::autorotateToPortraitUpsideDown() { return state().portraitUpsideDown; }
bool Screen::autorotateToLandscapeLeft() { return state().landscapeLeft; }
bool Screen::autorotateToLandscapeRight() { return state().landscapeRight; }
void Screen::SetAutorotateToPortrait(bool allowed) { state().portrait = allowed; }
void Screen::SetAutorotateToPortraitUpsideDown(bool allowed) { state().portraitUpsideDown = allowed; }
void Screen::SetAutorotateToLandscapeLeft(bool allowed) { state().landscapeLeft = allowed; }
void Screen::SetAutorotateToLandscapeRight(bool allowed) { state().landscapeRight = allowed; }

Event<>& Screen::changed() { return changedEvent(); }

}  // namespace engine
