#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "startup/Loader.h"

/// Required loader that succeeds at once; its texts and panels are configured but not shown.
class AppUpdaterLoader : public Loader {
 public:
  std::string promptTitle;
  std::string promptMessage;
  std::string checkingGameVersion;
  std::string error;
  std::string serverError;
  engine::Ref<engine::GameObject> authText;
  engine::Ref<engine::GameObject> versionText;

  bool RequireSuccess() const override { return true; }
  engine::AsyncTask<bool> UpdateProgress() override;
};
