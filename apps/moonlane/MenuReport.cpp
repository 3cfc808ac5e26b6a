/*
 * Composes a text report by searching the scene for the menu's widgets and reading their state.
 * Each helper returns finished lines, or an empty string when its widget is absent, so MenuReport
 * can simply join them.
 */
#include "MenuReport.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/LN_CustomizationUIManager.h"
#include "menu/SliderText.h"
#include "progression/MoneyButton.h"
#include "progression/OpenURL.h"
#include "progression/TasksButton.h"

namespace {

// No items means no line at all, not a bare heading.
std::string Line(const std::string& head, const std::string& items) {
  return items.empty() ? "" : head + items + "\n";
}

std::string TasksLine() {
  auto* tasks = engine::FindObjectOfType<TasksButton>();
  if (!tasks) return "";
  // Reads the object's own active flag, which does not depend on its parents being active.
  const bool waiting = tasks->rewardTextButton && tasks->rewardTextButton->activeSelf();
  return std::string("Menu: Tasks button") + (waiting ? " (reward waiting)" : "") + "\n";
}

std::string LinksLine() {
  std::string items;
  for (OpenURL* link : engine::FindObjectsOfType<OpenURL>()) {
    items += (items.empty() ? "" : ", ") + link->gameObject()->name();
    // A link's reward text is added only while its badge is switched on.
    if (link->rewardBadge && link->rewardBadge->activeSelf() && link->rewardText)
      items += " (" + link->rewardText->text() + ")";
  }
  return Line("Menu: community links ", items);
}

std::string CustomizationLines() {
  auto* ui = engine::FindObjectOfType<LN_CustomizationUIManager>();
  if (!ui) return "";
  std::string open, closed;
  for (const auto* button : {&ui->paintsButton, &ui->wheelsButton, &ui->customizationButton, &ui->upgradesButton,
                             &ui->spoilersButton, &ui->sirensButton, &ui->decalsButton, &ui->neonsButton}) {
    // A button the screen does not have is left out of both lists.
    if (!*button) continue;
    std::string& list = (*button)->interactable() ? open : closed;
    list += (list.empty() ? "" : ", ") + (*button)->gameObject()->name();
  }
  std::string ratings;
  for (SliderText* value : ui->gameObject()->GetComponentsInChildren<SliderText>())
    if (value->slider && value->text)
      ratings += (ratings.empty() ? "" : ", ") + value->slider->gameObject()->name() + " " + value->text->text();
  // The customization line appears whenever the screen exists, since "none" stands in for an empty
  // list. Closed kinds are named only after at least one open kind; ratings vanish if there are
  // none.
  return Line("Customization: ", open.empty() ? "none" : open + (closed.empty() ? "" : "; not offered: " + closed)) +
         Line("Ratings: ", ratings);
}

}  // namespace

std::string MenuReport() {
  std::string report = TasksLine();
  if (engine::FindObjectOfType<AdWrappers::MoneyButton>()) report += "Menu: Free Money offer\n";
  return report + LinksLine() + CustomizationLines();
}
