/*
 * Holds the list of allowed app versions and checks the running version against it; a reset
 * returns the list to nothing.
 */
#include "startup/GlobalVariables.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Reset.h"
#include "engine/data/EncryptedPrefs.h"

std::optional<std::vector<std::string>> GlobalVariables::AllowedVersions;

namespace {
const bool registered = engine::OnReset([] { GlobalVariables::AllowedVersions.reset(); });
}

bool GlobalVariables::IsAllowedVersion() {
  if (!AllowedVersions || AllowedVersions->empty()) return true;
  const std::string& version = engine::Application::version();
  // The whole string has to match: an allowed "1.2" does not admit "1.2.0".
  return std::find(AllowedVersions->begin(), AllowedVersions->end(), version) != AllowedVersions->end();
}

void GlobalVariables::LoadHook() { engine::EncryptedPrefs::Init(); }
