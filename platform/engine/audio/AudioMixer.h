#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine::audio {

/// The game's audio mix; scripts reach its exposed parameters by name.
class AudioMixer {
 public:
  void SetFloat(std::string_view name, float value) { values_[std::string(name)] = value; }
  /// False when the parameter was never set.
  bool GetFloat(std::string_view name, float& value) const {
    auto it = values_.find(std::string(name));
    if (it == values_.end()) return false;
    value = it->second;
    return true;
  }

 private:
  std::map<std::string, float, std::less<>> values_;
};

/// A group of the mix a source routes its output to; `audioMixer` is the mix it belongs to.
struct AudioMixerGroup {
  std::string name;
  std::shared_ptr<AudioMixer> audioMixer = std::make_shared<AudioMixer>();
};
using AudioMixerGroupRef = std::shared_ptr<const AudioMixerGroup>;

}  // namespace engine::audio
