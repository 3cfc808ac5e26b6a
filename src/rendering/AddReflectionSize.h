#pragma once

#include "engine/core/MonoBehaviour.h"

/// Marks a probe whose box the bake sizes.
class AddReflectionSize : public engine::MonoBehaviour {};
