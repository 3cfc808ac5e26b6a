// Feeds arbitrary bytes to the reading of stored key rebinding: the override text alone and
// applied to the shipped driving actions.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/input/BindingOverrides.h"
#include "engine/input/InputActionAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = (engine::Debug::SilenceSink(), true);
  (void)silenced;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)engine::input::BindingOverrides::Parse(text);
  if (auto* asset = engine::input::InputActionAsset::Load("Kinemo_InputActions")) {
    if (asset->LoadBindingOverridesFromJson(text)) (void)asset->SaveBindingOverridesAsJson();
  }
  return 0;
}
