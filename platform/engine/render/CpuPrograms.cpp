/*
 * Keeps one process-wide map from shader name to processor program, emptied by a reset.
 */
#include "engine/render/CpuPrograms.h"

#include <map>

#include "engine/core/Reset.h"

namespace engine::render {
namespace {

// Built on first call, so static initialisers elsewhere can already register.
std::map<std::string, CpuProgram, std::less<>>& Programs() {
  static std::map<std::string, CpuProgram, std::less<>> programs;
  return programs;
}

const bool registered = OnReset([] { Programs().clear(); });

}  // namespace

void CpuPrograms::Register(std::string shaderName, CpuProgram program) {
  if (!program) return;
  Programs()[std::move(shaderName)] = std::move(program);
}

void CpuPrograms::Unregister(std::string_view shaderName) {
  if (auto it = Programs().find(shaderName); it != Programs().end()) Programs().erase(it);
}

// Map entries do not move, so the pointer survives other registrations, until its own entry is
// erased or a reset.
const CpuProgram* CpuPrograms::Find(std::string_view shaderName) {
  if (shaderName.empty()) return nullptr;
  auto it = Programs().find(shaderName);
  return it == Programs().end() ? nullptr : &it->second;
}

}  // namespace engine::render
