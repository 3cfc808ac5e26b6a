#pragma once

namespace engine {
class GameObject;
}
class LN_MainMenuHandler;
namespace TuningShop {
class UIController;
}

/// The garage screen on the main menu's canvas: the shop controller following the menu's car, one
/// button and panel per kind of tuning, the total, buy and cancel.
TuningShop::UIController* BuildGarageScreen(engine::GameObject* canvas, LN_MainMenuHandler* menu);
