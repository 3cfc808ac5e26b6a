/*
 * Draws a day's tasks by weighted random choice without repeating a definition entry. Draw splits
 * the definitions into a hard and a normal pool, Pick gives each entry a random key and takes the
 * smallest ones, and MakeTask rolls the concrete target, map and speed. Entries that were not
 * chosen keep their keys, which then decide who fills up a short draw.
 */
#include "progression/DailyTaskDraw.h"

#include <algorithm>
#include <climits>

#include "engine/math/Random.h"
#include "race/MapList.h"

namespace {

// A pool entry for one draw. The key and the chosen mark outlive Pick because Draw reads both when
// it fills a shortfall.
struct Keyed {
  std::shared_ptr<const DailyTaskDefinition> definition;
  float key = 0;
  bool chosen = false;
};

/// Uniform integer from min to max, both included.
int RangeIncluded(const DailyTaskRange& range) {
  // An inverted or single-value range gives its minimum.
  if (range.max <= range.min) return range.min;
  // Adding 1 to INT_MAX would overflow, so the range is drawn one lower and shifted back: 5 to
  // INT_MAX is drawn as 4 to INT_MAX - 1, plus 1.
  if (range.max == INT_MAX) return engine::Random::Range(range.min - 1, range.max) + 1;
  return engine::Random::Range(range.min, range.max + 1);
}

// Takes up to n entries, one per task type; distanceDuplicates lifts that limit for
// DriveDistanceOnMap alone. The result points into the pool, so the pool must not grow or move
// while it is in use.
std::vector<Keyed*> Pick(std::vector<Keyed>& pool, int n, bool distanceDuplicates) {
  for (Keyed& entry : pool) {
    // A weight outside 1..10 is configuration damage; keep the key finite.
    const int weight = std::clamp(entry.definition->weight, 1, 10);
    // Dividing by the weight pulls heavy entries to the front: a random 0.6 stays 0.6 at weight 1
    // but becomes 0.2 at weight 3. Every entry gets a key, even when n is 0, since the fill in
    // Draw needs them.
    entry.key = engine::Random::value() / static_cast<float>(weight);
  }
  std::vector<Keyed*> sorted;
  for (Keyed& entry : pool) sorted.push_back(&entry);
  std::stable_sort(sorted.begin(), sorted.end(), [](const Keyed* a, const Keyed* b) { return a->key < b->key; });
  std::vector<Keyed*> taken;
  std::vector<DailyTaskType> kinds;
  for (Keyed* entry : sorted) {
    if (static_cast<int>(taken.size()) >= n) break;
    const DailyTaskType type = entry->definition->type;
    const bool repeat = std::find(kinds.begin(), kinds.end(), type) != kinds.end();
    // A skipped repeat stays unchosen, so it can still come in through the fill.
    if (repeat && !(distanceDuplicates && type == DailyTaskType::DriveDistanceOnMap)) continue;
    entry->chosen = true;
    taken.push_back(entry);
    kinds.push_back(type);
  }
  return taken;
}

}  // namespace

std::vector<DailyTask> DailyTaskDraw::Draw(const Definitions& all, int normal, int hard) {
  std::vector<Keyed> normalPool, hardPool;
  for (const auto& definition : all)
    if (definition) (definition->isHard ? hardPool : normalPool).push_back({definition});
  // Both pools are complete by now, so the pointers Pick returns stay valid.
  const std::vector<Keyed*> hardPicks = Pick(hardPool, hard, false);
  const std::vector<Keyed*> normalPicks = Pick(normalPool, normal, true);

  std::vector<DailyTask> tasks;
  for (const Keyed* entry : normalPicks) tasks.push_back(MakeTask(entry->definition));
  for (const Keyed* entry : hardPicks) tasks.push_back(MakeTask(entry->definition));

  // Negative counts ask for nothing. With 2 normal and 1 hard wanted but no hard definitions, two
  // tasks are drawn and the third comes from the remaining normal ones. The fill looks only at
  // keys, so it may repeat a task type or mix hard and normal.
  const int wanted = std::max(0, normal) + std::max(0, hard);
  if (static_cast<int>(tasks.size()) < wanted) {
    std::vector<const Keyed*> rest;
    for (const Keyed& entry : normalPool)
      if (!entry.chosen) rest.push_back(&entry);
    for (const Keyed& entry : hardPool)
      if (!entry.chosen) rest.push_back(&entry);
    // Equal keys keep the definitions' list order.
    std::stable_sort(rest.begin(), rest.end(), [&all](const Keyed* a, const Keyed* b) {
      if (a->key != b->key) return a->key < b->key;
      return std::find(all.begin(), all.end(), a->definition) < std::find(all.begin(), all.end(), b->definition);
    });
    for (const Keyed* entry : rest) {
      if (static_cast<int>(tasks.size()) >= wanted) break;
      tasks.push_back(MakeTask(entry->definition));
    }
  }
  return tasks;
}

DailyTask DailyTaskDraw::MakeTask(const std::shared_ptr<const DailyTaskDefinition>& definition) {
  DailyTask task;
  task.definitionId = definition->taskId;
  task.type = definition->type;
  task.isHard = definition->isHard;
  task.targetValue = RangeIncluded(definition->valueRange);
  task.rewardMoney = definition->reward.money;
  // Distance tasks are tied to a map even when their definition does not ask for one; other types
  // keep an empty name, which matches every map.
  if (definition->useRandomMap || definition->type == DailyTaskType::DriveDistanceOnMap) {
    std::vector<const MapList::Map*> drivable;
    if (auto maps = MapList::Instance())
      for (const auto& map : maps->maps)
        if (map.mode != 4) drivable.push_back(&map);
    // Free roam has no distance goal; with only free-roam maps the task stays open to any map.
    if (!drivable.empty())
      task.mapReferenceName = drivable[engine::Random::Range(0, static_cast<int>(drivable.size()))]->referenceName;
  }
  // The other types keep a threshold of 0.
  if (definition->type == DailyTaskType::TimeAboveSpeed) task.speedThreshold = RangeIncluded(definition->speedThresholdRange);
  task.definition = definition;
  return task;
}
