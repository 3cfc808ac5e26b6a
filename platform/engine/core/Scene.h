#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

/// A loaded scene, by handle. Handle 0 is no scene; the kept scene has its own handle.
struct Scene {
  int handle = 0;

  bool IsValid() const;
  bool isLoaded() const;
  const std::string& name() const;
  int buildIndex() const;
  std::vector<GameObject*> GetRootGameObjects() const;

  friend bool operator==(const Scene&, const Scene&) = default;
};

}  // namespace engine
