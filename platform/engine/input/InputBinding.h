#pragma once

#include <string>

namespace engine::input {

/// One binding of an action. A composite ("1DAxis", "2DVector") is followed in the action's
/// list by its parts ("negative"/"positive", "up"/"down"/"left"/"right").
struct InputBinding {
  std::string id;
  std::string path;
  /// Set by rebinding; wins over `path` while not empty.
  std::string overridePath;
  std::string composite;
  /// The part's role inside its composite.
  std::string name;
  bool isPartOfComposite = false;

  const std::string& effectivePath() const { return overridePath.empty() ? path : overridePath; }
  bool isComposite() const { return !composite.empty(); }
};

}  // namespace engine::input
