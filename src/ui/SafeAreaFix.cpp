/*
 * Fits panels to the screen's safe area by writing it into their anchors as fractions of the
 * screen. The fractions sit in one shared record, which a panel being enabled fills only if that
 * has not succeeded before. Orientation and resolution events recompute the record and then
 * re-anchor the panel that hears them; panels listen only between OnEnable and OnDisable.
 */
#include "ui/SafeAreaFix.h"

#include "engine/core/Debug.h"
#include "engine/core/Reset.h"
#include "ui/DeviceChange.h"

using engine::Screen;
using engine::Vector2;

namespace {

struct SharedArea {
  bool initialized = false;
  // Stands for the whole screen until a calculation succeeds.
  Vector2 min{0, 0}, max{1, 1};
};

SharedArea& Shared() {
  static SharedArea area;
  return area;
}

// Puts the shared record back to its defaults on a reset, so the next panel enabled measures the
// screen again.
const bool registered = engine::OnReset([] { Shared() = SharedArea(); });

}  // namespace

Vector2 SafeAreaFix::safeAreaMin() { return Shared().min; }

Vector2 SafeAreaFix::safeAreaMax() { return Shared().max; }

void SafeAreaFix::OnEnable() {
  if (!_rectTransform) _rectTransform = engine::RectTransform::Ensure(gameObject());
  if (!DeviceChange::Instance())
    engine::Debug::LogError("Seems like there is no 'DeviceChange' instance. You must add it to your first scene.");
  if (!Shared().initialized) CalculateValues();
  SetValues();
  DeviceChange::OnOrientationChange.Add(this, &SafeAreaFix::OnOrientationChange);
  DeviceChange::OnResolutionChange.Add(this, &SafeAreaFix::OnResolutionChange);
}

void SafeAreaFix::OnDisable() {
  DeviceChange::OnOrientationChange.Remove(this, &SafeAreaFix::OnOrientationChange);
  DeviceChange::OnResolutionChange.Remove(this, &SafeAreaFix::OnResolutionChange);
}

void SafeAreaFix::CalculateValues() {
  const engine::Rect area = Screen::safeArea();
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  // A zero-sized display has no area to fit into: keep the last values.
  if (!(width > 0) || !(height > 0)) return;
  auto& shared = Shared();
  // On a screen 2000 wide, a safe area from 100 to 1900 gives 0.05 and 0.95.
  shared.min = {area.xMin() / width, area.yMin() / height};
  shared.max = {area.xMax() / width, area.yMax() / height};
  // Not reached for a zero-sized display, so the next panel enabled tries again.
  shared.initialized = true;
}

void SafeAreaFix::SetValues() {
  if (!_rectTransform) return;
  _rectTransform->SetAnchorMin(Shared().min);
  _rectTransform->SetAnchorMax(Shared().max);
}

void SafeAreaFix::OnOrientationChange(engine::ScreenOrientation) {
  CalculateValues();
  SetValues();
}

void SafeAreaFix::OnResolutionChange(Vector2) {
  CalculateValues();
  SetValues();
}
