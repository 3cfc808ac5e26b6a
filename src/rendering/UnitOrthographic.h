#pragma once

#include "engine/math/Matrix4x4.h"

/// Orthographic over 0..1 in x and y with depth -1..1: a quad over the unit square fills the
/// viewport. The projection of every draw that covers a whole target with one quad.
engine::Matrix4x4 UnitOrthographic();
