#pragma once

#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/tasks/TaskCompletionSource.h"

/// Receives the Yandex plug-in's answer to a login as engine messages ("OnYandexLoginSuccess",
/// "OnYandexLoginFailure", "OnYandexLoginCancelled", each with one text) and settles the waiting
/// sign-in. The first answer decides; later ones are ignored.
class YandexCallbackReceiver : public engine::MonoBehaviour {
 public:
  YandexCallbackReceiver();

  void SetCompletionSource(engine::TaskCompletionSource<std::string> source) { tcs_ = std::move(source); }

  /// "token|number": completes with the JWT the plug-in makes of them; anything else fails.
  void OnYandexLoginSuccess(const std::string& tokenData);
  /// Fails with the plug-in's error text.
  void OnYandexLoginFailure(const std::string& error);
  /// Cancels; the message is not used.
  void OnYandexLoginCancelled(const std::string& message);

 private:
  engine::TaskCompletionSource<std::string> tcs_;
};
