#pragma once

namespace engine {
class GameObject;
}

/// The touch layout editor: the driving controls of the chosen scheme on a screen-sized area,
/// each dragged by its handle, with scale and opacity sliders for the selected one, Reset and
/// Close. Built hidden under `parent`. The controls' ids are those of the race's touch controls.
engine::GameObject* BuildTouchLayoutEditor(engine::GameObject* parent);
