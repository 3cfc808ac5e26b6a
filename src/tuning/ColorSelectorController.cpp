/*
 * Builds one colour from the ring's hue and the square's saturation and value, and passes it on. A
 * selector event combines the selectors' current values, while Set works the other way and moves
 * the selectors to a given colour. Both ways end in MakeCurrent.
 */
#include "tuning/ColorSelectorController.h"

namespace ColorSelector {

void ColorSelectorController::OnEnable() {
  if (_circleSelector) _circleSelector->OnChanged.Add(this, &ColorSelectorController::SelectorChanged);
  if (_boxSelector) _boxSelector->OnChanged.Add(this, &ColorSelectorController::SelectorChanged);
}

void ColorSelectorController::OnDisable() {
  if (_circleSelector) _circleSelector->OnChanged.Remove(this, &ColorSelectorController::SelectorChanged);
  if (_boxSelector) _boxSelector->OnChanged.Remove(this, &ColorSelectorController::SelectorChanged);
}

void ColorSelectorController::SelectorChanged() {
  // A missing selector counts as 0, so without the square the result is black.
  float h = _circleSelector ? _circleSelector->h() : 0;
  float s = _boxSelector ? _boxSelector->s() : 0;
  float v = _boxSelector ? _boxSelector->v() : 0;
  engine::Color picked = engine::Color::HSVToRGB(h, s, v, true);
  picked.a = 1;
  MakeCurrent(picked);
}

void ColorSelectorController::Set(const engine::Color& color) {
  float h = 0, s = 0, v = 0;
  engine::Color::RGBToHSV(color, h, s, v);
  if (_boxSelector) _boxSelector->Set(s, v);
  if (_circleSelector) _circleSelector->Set(h);
  // Stores the colour as given, alpha included, instead of rebuilding it from h, s and v.
  MakeCurrent(color);
}

void ColorSelectorController::MakeCurrent(const engine::Color& color) {
  // Stored before the event is raised, because listeners may read color() instead of using the
  // argument.
  color_ = color;
  if (_image) _image->SetColor(color);
  OnColorChanged.Raise(color);
}

}  // namespace ColorSelector
