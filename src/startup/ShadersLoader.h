#pragma once

#include "engine/localization/LocalizedPhrase.h"
#include "startup/Loader.h"

/// Optional loader: warms the next scene's pipeline states at the player's quality tier.
class ShadersLoader : public Loader {
 public:
  engine::LocalizedPhrase shadersCompilation{"Texts", "Preparing graphics"};

  bool RequireSuccess() const override { return false; }
  /// Yields the warm-up's result; progress shows as "text (completed/total)".
  engine::AsyncTask<bool> UpdateProgress() override;
};
