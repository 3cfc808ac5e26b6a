/*
 * Stores what is set on a material so that later reads and draws can look it up. Property names
 * become ids through one process-wide table, and those ids key two separate per-material lists,
 * one for values and one for buffers. Both lists are searched from the front, and setters
 * overwrite an existing entry, so an id appears at most once in each. Keywords are kept by name
 * and merged with the shader's global ones on request.
 */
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

Material::Material(ShaderRef materialShader) : shader(std::move(materialShader)) {
  if (shader) name = shader->name;
}

MaterialRef Material::CreateHidden(const ShaderRef& shader) {
  if (!shader) return nullptr;
  auto material = std::make_shared<Material>(shader);
  material->hideFlags = HiddenAndNeverSaved;
  return material;
}

MaterialRef Material::CreateHidden(std::string_view shaderName) { return CreateHidden(Shader::Find(shaderName)); }

int Material::PropertyToID(std::string_view propertyName) {
  auto& ids = Ids();
  if (auto found = ids.find(propertyName); found != ids.end()) return found->second;
  // Entries are never removed, so size plus one is always unused: the first name gets 1, the
  // second 2, and 0 is never handed out.
  int id = static_cast<int>(ids.size()) + 1;
  ids.emplace(std::string(propertyName), id);
  return id;
}

// One id holds one value of one kind. Setting a float over a colour replaces the colour, and
// GetColor then falls back to its default.
void Material::Set(int id, Value value) {
  for (auto& p : properties_)
    if (p.id == id) {
      p.value = std::move(value);
      return;
    }
  properties_.push_back({id, std::move(value)});
}

void Material::SetColor(int id, const Color& value) { Set(id, value); }

Color Material::GetColor(int id) const {
  const Color* c = Get<Color>(id);
  return c ? *c : Color(0, 0, 0, 0);
}

void Material::SetFloat(int id, float value) { Set(id, value); }

void Material::SetTexture(int id, RenderTextureRef texture) { Set(id, std::move(texture)); }

RenderTextureRef Material::GetTexture(int id) const {
  const RenderTextureRef* texture = Get<RenderTextureRef>(id);
  return texture ? *texture : nullptr;
}

float Material::GetFloat(int id) const {
  const float* f = Get<float>(id);
  return f ? *f : 0;
}

void Material::SetVector(int id, const Vector4& value) { Set(id, value); }

Vector4 Material::GetVector(int id) const {
  const Vector4* v = Get<Vector4>(id);
  return v ? *v : Vector4{};
}

void Material::SetMatrix(int id, const Matrix4x4& value) { Set(id, value); }

Matrix4x4 Material::GetMatrix(int id) const {
  const Matrix4x4* m = Get<Matrix4x4>(id);
  return m ? *m : Matrix4x4::identity();
}

bool Material::HasProperty(int id) const {
  // Looks at values only: a texture set to null counts as present, while a buffer bound under the
  // id does not.
  return std::any_of(properties_.begin(), properties_.end(), [id](const Property& p) { return p.id == id; });
}

void Material::EnableKeyword(std::string_view keyword) {
  // The check keeps each keyword in the list once, so a single disable is enough however often it
  // was enabled.
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) { std::erase(keywords_, keyword); }

void Material::SetKeyword(const LocalKeyword& keyword, bool enabled) {
  enabled ? EnableKeyword(keyword.name) : DisableKeyword(keyword.name);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

std::vector<std::string> Material::ActiveKeywords() const {
  std::vector<std::string> active;
  ActiveKeywords(active);
  return active;
}

void Material::ActiveKeywords(std::vector<std::string>& into) const {
  size_t n = 0;
  // Assigns over strings already in the list and grows it only when they run out, so a caller that
  // passes the same list for each draw reuses its storage.
  auto put = [&](const std::string& keyword) {
    if (n == into.size()) into.emplace_back();
    into[n++] = keyword;
  };
  for (const std::string& keyword : Shader::enabledGlobalKeywordSet()) put(keyword);
  for (const std::string& keyword : keywords_) put(keyword);
  // Entries past n are left over from an earlier call and must stay out of the sort.
  const auto end = into.begin() + static_cast<std::ptrdiff_t>(n);
  std::sort(into.begin(), end);
  // A keyword enabled both globally and locally appears twice until here. Globals B, A and local A
  // sort to A, A, B, and unique then leaves A, B.
  into.resize(static_cast<size_t>(std::unique(into.begin(), end) - into.begin()));
}

void Material::SetBuffer(int id, std::shared_ptr<GraphicsBuffer> buffer) {
  for (auto& [key, bound] : buffers_)
    if (key == id) {
      bound = std::move(buffer);
      return;
    }
  // A null buffer is stored as an entry too; GetBuffer returns null for it just as for an id never
  // bound.
  buffers_.emplace_back(id, std::move(buffer));
}

std::shared_ptr<GraphicsBuffer> Material::GetBuffer(int id) const {
  for (const auto& [key, bound] : buffers_)
    if (key == id) return bound;
  return nullptr;
}

}  // namespace engine::render
