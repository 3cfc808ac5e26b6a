#pragma once

#include <string>
#include <utility>

namespace engine::render {

/// A named profiling marker.
class ProfilingSampler {
 public:
  explicit ProfilingSampler(std::string samplerName) : name(std::move(samplerName)) {}
  std::string name;
};

/// Opens the sampler's scope on a command list for as long as it lives; the list records it.
template <class Commands>
class ProfilingScope {
 public:
  ProfilingScope(Commands& commands, const ProfilingSampler& sampler) : commands_(commands) {
    commands_.BeginSample(sampler.name);
  }
  ~ProfilingScope() { commands_.EndSample(); }
  ProfilingScope(const ProfilingScope&) = delete;
  ProfilingScope& operator=(const ProfilingScope&) = delete;

 private:
  Commands& commands_;
};

}  // namespace engine::render
