/*
 * Turns the plug-in's three login messages into the outcome of one completion source. The
 * constructor binds each message name to a handler, which takes the argument as text and sets a
 * result, an exception or a cancellation. SetCompletionSource has to come before the login, so
 * that the answer reaches the task being awaited.
 */
#include "backend/YandexCallbackReceiver.h"

#include <any>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "backend/YandexSignInProvider.h"
#include "engine/core/Format.h"
#include "engine/services/AndroidJavaClass.h"

namespace {

// Accepts a std::string or a C string; a null pointer or another type gives empty text.
std::string TextOf(const std::any& value) {
  if (const auto* text = std::any_cast<std::string>(&value)) return *text;
  if (const auto* text = std::any_cast<const char*>(&value)) return *text ? *text : "";
  return {};
}

// Keeps empty parts: "a|" gives "a" and "", and empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

YandexCallbackReceiver::YandexCallbackReceiver() {
  OnMessage("OnYandexLoginSuccess", [this](const std::any& value) { OnYandexLoginSuccess(TextOf(value)); });
  OnMessage("OnYandexLoginFailure", [this](const std::any& value) { OnYandexLoginFailure(TextOf(value)); });
  OnMessage("OnYandexLoginCancelled", [this](const std::any& value) { OnYandexLoginCancelled(TextOf(value)); });
}

void YandexCallbackReceiver::OnYandexLoginSuccess(const std::string& tokenData) {
  // Settle a copy: completing the source resumes the sign-in, which destroys this object.
  auto source = tcs_;
  try {
    auto parts = Split(tokenData, '|');
    // "abc|42" passes; "abc" and "a|b|42" do not.
    if (parts.size() != 2) throw std::invalid_argument("Invalid token data");
    const auto number = engine::ParseInt64(parts[1]);
    if (!number) throw std::invalid_argument("Invalid token number");
    auto jwt = engine::AndroidJavaClass(std::string(YandexSignInProvider::PluginClass))
                   .CallStatic<std::string>("getJwt", parts[0], *number);
    source.TrySetResult(std::move(jwt));
  } catch (...) {
    // Parse and Java errors go to the awaiting sign-in instead of escaping into the message
    // dispatch.
    source.TrySetException(std::current_exception());
  }
}

void YandexCallbackReceiver::OnYandexLoginFailure(const std::string& error) {
  auto source = tcs_;
  source.TrySetException(std::runtime_error(error));
}

void YandexCallbackReceiver::OnYandexLoginCancelled(const std::string& /*message*/) {
  auto source = tcs_;
  source.TrySetCanceled();
}
