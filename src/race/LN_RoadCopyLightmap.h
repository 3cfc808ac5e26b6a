#pragma once

#include "engine/core/MonoBehaviour.h"

/// Marks a road template whose copies take over its baked light maps.
class LN_RoadCopyLightmap : public engine::MonoBehaviour {};
