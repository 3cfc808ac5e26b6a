#pragma once

#include <string>

#include "startup/Loader.h"

/// Optional loader: warms the next scene's pipeline states at the player's quality tier.
class ShadersLoader : public Loader {
 public:
  std::string shadersCompilation = "Preparing graphics";

  bool RequireSuccess() const override { return false; }
  /// Yields the warm-up's result; progress shows as "text (completed/total)".
  engine::AsyncTask<bool> UpdateProgress() override;
};
