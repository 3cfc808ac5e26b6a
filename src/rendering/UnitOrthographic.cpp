/*
 * Scaling by 2 then shifting by -1 maps 0..1 onto -1..1.
 */
#include "rendering/UnitOrthographic.h"

engine::Matrix4x4 UnitOrthographic() {
  engine::Matrix4x4 m = engine::Matrix4x4::identity();
  m(0, 0) = 2;
  m(1, 1) = 2;
  m(2, 2) = -1;
  m(0, 3) = -1;
  m(1, 3) = -1;
  return m;
}
