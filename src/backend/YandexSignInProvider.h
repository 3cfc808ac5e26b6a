#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/tasks/AsyncTask.h"

/// Yandex ID sign-in through the game's Android plug-in and a callback object that receives its
/// answer. No time limit: the sign-in waits for the plug-in's answer.
class YandexSignInProvider {
 public:
  /// The plug-in's Java class.
  static constexpr std::string_view PluginClass = "com.Halvorn.MoonlaneMultiplayer.YandexAuthPlugin";
  /// Name of the scene object that receives the plug-in's messages while a sign-in waits.
  static constexpr std::string_view ReceiverName = "YandexCallbackReceiver";

  /// Success and the AuthResponse JSON; (false, "") on an empty JWT, on any plug-in error, on a
  /// failed or cancelled login (logged).
  engine::AsyncTask<std::pair<bool, std::string>> SignIn();
  /// Signs out of the plug-in; an error is logged.
  void SignOut();

 private:
  engine::AsyncTask<std::pair<bool, std::string>> AuthenticateWithServer(std::string jwt);
};
