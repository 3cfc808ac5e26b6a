#include "engine/render/Shader.h"

#include <map>
#include <set>

#include "engine/core/Reset.h"

namespace engine::render {
namespace {

struct State {
  std::set<std::string, std::less<>> keywords;
  std::map<std::string, ShaderRef, std::less<>> library;
  int maximumChunks = 0;
};

State& S() {
  static State s;
  return s;
}

const bool registered = OnReset([] { S() = State{}; });

}  // namespace

ShaderRef Shader::Add(std::string name, std::vector<std::string> keywords, int passes) {
  auto shader = std::make_shared<Shader>(name, std::move(keywords), passes);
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

int Shader::maximumChunksOverride() { return S().maximumChunks; }

void Shader::SetMaximumChunksOverride(int chunks) { S().maximumChunks = chunks < 0 ? 0 : chunks; }

}  // namespace engine::render
