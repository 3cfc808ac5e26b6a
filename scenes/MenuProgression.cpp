#include "MenuProgression.h"

#include "engine/core/GameObject.h"
#include "progression/DailyReminderScheduler.h"
#include "progression/DailyTaskManager.h"

void BuildMenuProgression() {
  // A later copy destroys itself, so returning to the menu keeps the day's manager.
  auto* go = engine::GameObject::Create("Daily Tasks");
  go->SetActive(false);
  auto* manager = go->AddComponent<DailyTaskManager>();
  manager->allTaskDefinitions = DailyTaskManager::LoadDefinitions();
  go->SetActive(true);

  // Every visit to the menu replaces the pending reminders with a fresh series.
  auto* reminders = engine::GameObject::Create("Reminders")->AddComponent<DailyReminderScheduler>();
  reminders->reminderTable = "Reminders";
}
