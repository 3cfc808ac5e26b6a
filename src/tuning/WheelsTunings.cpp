#include "tuning/WheelsTunings.h"

#include <string>

#include "engine/data/JsonUtility.h"
#include "engine/data/Resources.h"
#include "engine/render/MeshFilter.h"

namespace {

struct Names {
  std::vector<std::string> disks;
  std::vector<std::string> tires;
  template <class V>
  void Fields(V& v) {
    v("disks", disks);
    v("tires", tires);
  }
};

std::vector<engine::PrefabRef> Templates(const std::vector<std::string>& names) {
  std::vector<engine::PrefabRef> templates;
  for (const std::string& name : names) {
    templates.push_back(std::make_shared<engine::Prefab>(engine::Prefab{
        name, [name](engine::GameObject& root) { root.AddComponent<engine::render::MeshFilter>()->mesh = name; }}));
  }
  return templates;
}

}  // namespace

std::shared_ptr<const WheelsTunings> WheelsTunings::Instance() {
  return engine::Resources::Load<WheelsTunings>(ResourceName);
}

std::optional<WheelsTunings> WheelsTunings::FromResourceText(std::string_view text) {
  std::optional<Names> names;
  try {
    names = engine::JsonUtility::FromJson<Names>(text);
  } catch (const engine::JsonError&) {
    return std::nullopt;
  }
  if (!names || names->disks.empty() || names->tires.empty()) return std::nullopt;
  return WheelsTunings{Templates(names->disks), Templates(names->tires)};
}
