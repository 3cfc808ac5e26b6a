#include "engine/render/Material.h"

#include <algorithm>
#include <map>
#include <string>

namespace engine::render {

namespace {

// Ids are handed out for the process's life, like the engine's, so no reset forgets them.
std::map<std::string, int, std::less<>>& Ids() {
  static std::map<std::string, int, std::less<>> ids;
  return ids;
}

}  // namespace

int Material::PropertyToID(std::string_view propertyName) {
  auto& ids = Ids();
  if (auto found = ids.find(propertyName); found != ids.end()) return found->second;
  int id = static_cast<int>(ids.size()) + 1;
  ids.emplace(std::string(propertyName), id);
  return id;
}

Material::Property* Material::Find(int id) {
  for (auto& p : properties_)
    if (p.id == id) return &p;
  return nullptr;
}

const Material::Property* Material::Find(int id) const {
  for (const auto& p : properties_)
    if (p.id == id) return &p;
  return nullptr;
}

void Material::SetColor(int id, const Color& value) {
  if (Property* p = Find(id))
    p->color = value;
  else
    properties_.push_back({id, value, 0});
}

Color Material::GetColor(int id) const {
  const Property* p = Find(id);
  return p ? p->color : Color(0, 0, 0, 0);
}

void Material::SetFloat(int id, float value) {
  if (Property* p = Find(id))
    p->value = value;
  else
    properties_.push_back({id, Color(), value});
}

float Material::GetFloat(int id) const {
  const Property* p = Find(id);
  return p ? p->value : 0;
}

bool Material::HasProperty(int id) const { return Find(id) != nullptr; }

void Material::EnableKeyword(std::string_view keyword) {
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) { std::erase(keywords_, keyword); }

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

}  // namespace engine::render
