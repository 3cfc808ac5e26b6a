#pragma once

#include <string>
#include <utility>

#include "engine/tasks/AsyncTask.h"

/// Signs in without an account, at once, as the fixed guest user.
class GuestSignInProvider {
 public:
  /// Success and the guest's AuthResponse JSON.
  engine::AsyncTask<std::pair<bool, std::string>> SignIn();
};
