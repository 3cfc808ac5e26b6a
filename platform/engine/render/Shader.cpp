#include "engine/render/Shader.h"

#include <set>

#include "engine/core/Reset.h"

namespace engine::render {
namespace {

std::set<std::string, std::less<>>& Keywords() {
  static std::set<std::string, std::less<>> keywords;
  return keywords;
}

int& MaximumChunks() {
  static int chunks = 0;
  return chunks;
}

const bool registered = OnReset([] {
  Keywords().clear();
  MaximumChunks() = 0;
});

}  // namespace

void Shader::EnableKeyword(std::string_view keyword) { Keywords().emplace(keyword); }

void Shader::DisableKeyword(std::string_view keyword) {
  if (auto it = Keywords().find(keyword); it != Keywords().end()) Keywords().erase(it);
}

bool Shader::IsKeywordEnabled(std::string_view keyword) { return Keywords().contains(keyword); }

std::vector<std::string> Shader::enabledGlobalKeywords() { return {Keywords().begin(), Keywords().end()}; }

int Shader::maximumChunksOverride() { return MaximumChunks(); }

void Shader::SetMaximumChunksOverride(int chunks) { MaximumChunks() = chunks < 0 ? 0 : chunks; }

}  // namespace engine::render
