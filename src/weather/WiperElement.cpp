/*
 * Sets the arm's local y angle from a sweep; by default 0 gives 37.5 degrees.
 */
#include "weather/WiperElement.h"

#include "engine/core/Transform.h"

void WiperElement::SetSweep(float sweep) {
  engine::Vector3 angles = transform()->localEulerAngles();
  angles.y = AngleFor(sweep);
  transform()->SetLocalEulerAngles(angles);
}
