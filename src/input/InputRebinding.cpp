/*
 * Moves an asset's binding overrides to and from the encrypted preferences as JSON text under the
 * caller's key. Both directions do nothing for a null asset or an empty key.
 */
#include "input/InputRebinding.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/input/InputActionAsset.h"

namespace GameInput {

void InputRebinding::Load(engine::input::InputActionAsset* asset, std::string_view key) {
  if (!asset || key.empty()) return;
  std::string json = engine::EncryptedPrefs::GetString(key);
  // Empty text counts as nothing saved, so the bindings stay as they are without a warning.
  if (json.empty()) return;
  if (!asset->LoadBindingOverridesFromJson(json))
    engine::Debug::LogWarning("GameInput: the saved bindings under \"" + std::string(key) +
                              "\" cannot be read; keeping the default bindings.");
}

void InputRebinding::Save(engine::input::InputActionAsset* asset, std::string_view key) {
  if (!asset || key.empty()) return;
  engine::EncryptedPrefs::SetString(key, asset->SaveBindingOverridesAsJson());
}

}  // namespace GameInput
