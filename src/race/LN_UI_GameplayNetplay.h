#pragma once

#include "engine/core/MonoBehaviour.h"

/// Marks the HUD's online sub-panel; its figures belong to the room's players.
class LN_UI_GameplayNetplay : public engine::MonoBehaviour {};
