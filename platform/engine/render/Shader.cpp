/*
 * Keeps the shader list, the enabled global keywords and the global property values in one
 * process-wide state behind static functions. Shaders are registered by name and handed out as
 * shared references, while global values are looked up by integer id. A reset empties all of it,
 * so shaders have to be added again before Find returns them.
 */
#include "engine/render/Shader.h"

#include <map>
#include <set>

#include "engine/core/Reset.h"

namespace engine::render {
namespace {

struct State {
  // The transparent comparator lets lookups take a string_view without building a string.
  std::set<std::string, std::less<>> keywords;
  std::map<std::string, ShaderRef, std::less<>> library;
  int maximumChunks = 0;
  // Floats are stored here too, in x, so setting a float and a vector under one id overwrites the
  // other.
  std::map<int, Vector4> vectors;
  std::map<int, RenderTextureRef> textures;
};

State& S() {
  static State s;
  return s;
}

const bool registered = OnReset([] { S() = State{}; });

}  // namespace

ShaderRef Shader::Add(std::string name, std::vector<std::string> keywords, int passes) {
  // The name is copied here because the next statement moves it into the map as the key.
  auto shader = std::make_shared<Shader>(name, std::move(keywords), passes);
  // Replacing an entry changes what later Find calls return; holders of the earlier shader keep
  // it.
  S().library.insert_or_assign(std::move(name), shader);
  return shader;
}

ShaderRef Shader::Find(std::string_view name) {
  auto it = S().library.find(name);
  return it == S().library.end() ? nullptr : it->second;
}

void Shader::EnableKeyword(std::string_view keyword) { S().keywords.emplace(keyword); }

void Shader::DisableKeyword(std::string_view keyword) {
  if (auto it = S().keywords.find(keyword); it != S().keywords.end()) S().keywords.erase(it);
}

bool Shader::IsKeywordEnabled(std::string_view keyword) { return S().keywords.contains(keyword); }

std::vector<std::string> Shader::enabledGlobalKeywords() { return {S().keywords.begin(), S().keywords.end()}; }

// Refers to the live set, so later keyword changes show through it.
const std::set<std::string, std::less<>>& Shader::enabledGlobalKeywordSet() { return S().keywords; }

void Shader::SetGlobalFloat(int id, float value) { S().vectors[id] = {value, 0, 0, 0}; }

float Shader::GetGlobalFloat(int id) { return GetGlobalVector(id).x; }

void Shader::SetGlobalVector(int id, const Vector4& value) { S().vectors[id] = value; }

Vector4 Shader::GetGlobalVector(int id) {
  // Uses find rather than the index operator, so reading an unset id adds no entry.
  auto it = S().vectors.find(id);
  return it == S().vectors.end() ? Vector4{} : it->second;
}

void Shader::SetGlobalTexture(int id, RenderTextureRef texture) { S().textures[id] = std::move(texture); }

RenderTextureRef Shader::GetGlobalTexture(int id) {
  auto it = S().textures.find(id);
  return it == S().textures.end() ? nullptr : it->second;
}

int Shader::maximumChunksOverride() { return S().maximumChunks; }

void Shader::SetMaximumChunksOverride(int chunks) { S().maximumChunks = chunks < 0 ? 0 : chunks; }

}  // namespace engine::render
