#pragma once

namespace engine {
class GameObject;
}

/// The main menu's side panels, each on the menu canvas.
namespace MenuPanels {

/// The traffic sliders (hidden until the Traffic button opens them): amount, speed, aggression of the next run.
void BuildTraffic(engine::GameObject* canvas);
/// The daily tasks panel (hidden until its button opens it) and the button that opens it.
void BuildTasks(engine::GameObject* canvas);
/// The offer to watch an ad for money: the rewarded placement, its payer and the button.
void BuildMoneyOffer(engine::GameObject* canvas);
/// The community page buttons with their reward badges and the prompt that offers the rewards.
void BuildSocialLinks(engine::GameObject* canvas);
/// The customisation buttons and the car's rating bars; the customization button opens the garage.
void BuildCustomization(engine::GameObject* canvas, engine::GameObject* garage);

}  // namespace MenuPanels
