#pragma once

#include "engine/core/Prefab.h"

/// The kept loading overlay: a canvas group over a progress bar and a tip line.
engine::Prefab LoadingScreenTemplate();
