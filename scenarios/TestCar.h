#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace test {

/// A flat road: a static box whose top face is at y = 0.
engine::GameObject* MakeRoad(float length = 6000, float width = 40);

/// A rear-driven 1350 kg car, 4.4 m long, wheelbase 2.6 m, resting height for a road at y = 0.
engine::Prefab CarPrefab();

}  // namespace test
