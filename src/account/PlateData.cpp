/*
 * Loads the plate table on first use, shares it with all callers and turns template descriptions
 * into prefab recipes. FromResourceText parses into a Record first, because a finished PlateData
 * holds prefabs instead of descriptions, and passes each description to MakeTemplate. Names and
 * templates are matched by position alone, so their order must be kept together.
 */
#include "account/PlateData.h"

#include <algorithm>

#include "account/PlateVariant.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCategory.h"
#include "engine/core/Reset.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/Resources.h"
#include "engine/ui/Text.h"

namespace {

constexpr engine::LogCategory kLog{"PlateData"};

struct Record {
  std::vector<std::string> plateNames;
  std::vector<PlateData::Template> plateVariants;

  template <class V>
  void Fields(V& v) {
    v("plateNames", plateNames);
    v("plateVariants", plateVariants);
  }
};

struct State {
  std::shared_ptr<const PlateData> instance;
  bool reportedMissing = false;
};

// Created on the first call, so start-up code in other places cannot reach it before it is
// constructed.
State& state() {
  static State s;
  return s;
}

// A reset drops the kept table and lets a missing one be reported again. Callers still holding the
// old shared pointer keep their table alive.
const bool registered = engine::OnReset([] { state() = State{}; });

}  // namespace

std::shared_ptr<const PlateData> PlateData::Instance() {
  State& s = state();
  if (s.instance) return s.instance;
  // A failed load is not remembered: the next call tries again, and only the error message is held
  // back.
  s.instance = engine::Resources::Load<PlateData>(ResourceName);
  if (!s.instance && !s.reportedMissing) {
    // Reported once; every plate then falls back as if no type were listed.
    s.reportedMissing = true;
    kLog.Error("No plate data in the resource \"" + std::string(ResourceName) +
               "\": no plate templates, no Chinese plates.");
  }
  return s.instance;
}

// An empty list gives 0 too, so a result of 0 proves neither that the type is listed nor that a
// template exists. Contains tells a listed first type from an unlisted one.
int PlateData::GetIndex(std::string_view plateType) const {
  const auto it = std::find(plateNames.begin(), plateNames.end(), plateType);
  return it == plateNames.end() ? 0 : static_cast<int>(it - plateNames.begin());
}

bool PlateData::Contains(std::string_view plateType) const {
  return std::find(plateNames.begin(), plateNames.end(), plateType) != plateNames.end();
}

std::optional<PlateData> PlateData::FromResourceText(std::string_view text) {
  std::optional<Record> record;
  try {
    record = engine::JsonUtility::FromJson<Record>(text);
  } catch (const engine::JsonError&) {
    return std::nullopt;
  }
  if (!record) return std::nullopt;
  // A mismatch does not reject the data. With 3 names and 2 templates, GetIndex returns 2 for the
  // third name, one past the last template, so callers must check the index against plateVariants.
  if (record->plateNames.size() != record->plateVariants.size()) {
    kLog.Warning(std::to_string(record->plateNames.size()) + " plate types but " +
                 std::to_string(record->plateVariants.size()) + " templates.");
  }
  PlateData data;
  data.plateNames = std::move(record->plateNames);
  for (const Template& description : record->plateVariants) data.plateVariants.push_back(MakeTemplate(description));
  return data;
}

engine::PrefabRef PlateData::MakeTemplate(const Template& description) {
  // The description is captured by copy because the Record it comes from is gone once
  // FromResourceText returns, while the recipe runs later.
  return std::make_shared<const engine::Prefab>(engine::Prefab{description.name, [description](engine::GameObject& root) {
    auto* variant = root.AddComponent<PlateVariant>();
    variant->enableMono = description.enableMono;
    variant->disableSplit = description.disableSplit;
    variant->spacing = description.spacing;
    // Labels are appended in the order of the description, so variant->parts[i] shows the group
    // named by parts[i].
    for (const std::string& part : description.parts) {
      engine::GameObject* label = engine::GameObject::Create(part);
      label->transform()->SetParent(root.transform());
      variant->parts.emplace_back(label->AddComponent<engine::Text>());
    }
  }});
}
