#pragma once

#include "engine/core/MonoBehaviour.h"

/// A marker some scene objects carry; it does nothing.
class TakeScreenshot : public engine::MonoBehaviour {};
