/*
 * Turns a JSON text with two name lists into prefab templates, one per name, shared through
 * Instance. A template holds a name and a builder function; the builder sets the root's mesh name
 * and, for rims, adds the two painted child parts. Parsing builds no objects: that work happens
 * when a template's builder runs.
 */
#include "tuning/WheelsTunings.h"

#include <string>

#include "engine/data/JsonUtility.h"
#include "engine/data/Resources.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "tuning/DiskPaintDetail.h"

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

// A rim's face takes the wheel paint's first colour and its spokes the second.
void PaintedParts(engine::GameObject& rim) {
  // Both parts start from this one material object, so a change made to it directly would reach
  // both.
  auto source = std::make_shared<engine::render::Material>("Rim Paint");
  for (const char* slot : {"D", "E"}) {
    auto* part = engine::GameObject::Create(slot[0] == 'D' ? "Rim Face" : "Rim Spokes");
    part->transform()->SetParent(rim.transform(), false);
    auto* renderer = part->AddComponent<engine::render::Renderer>();
    renderer->sharedMaterials = {source};
    auto* detail = part->AddComponent<DiskPaintDetail>();
    detail->paintName = slot;
    detail->renderer = renderer;
  }
}

std::vector<engine::PrefabRef> Templates(const std::vector<std::string>& names, bool painted) {
  std::vector<engine::PrefabRef> templates;
  for (const std::string& name : names) {
    // The lambda captures the name by value because it outlives the loop and the list.
    templates.push_back(std::make_shared<engine::Prefab>(engine::Prefab{name, [name, painted](engine::GameObject& root) {
                                                           root.AddComponent<engine::render::MeshFilter>()->mesh = name;
                                                           if (painted) PaintedParts(root);
                                                         }}));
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
  // An empty list makes the text unusable, like malformed JSON, so a returned value has at least
  // one rim and one tyre.
  if (!names || names->disks.empty() || names->tires.empty()) return std::nullopt;
  return WheelsTunings{Templates(names->disks, true), Templates(names->tires, false)};
}
