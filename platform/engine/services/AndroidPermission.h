#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Android runtime permissions as the engine asks for them. A request shows the system prompt;
/// its answer comes later through one of the callbacks. Headless the device decides what is
/// granted already, and the user's answers are given by whoever plays the device (tests, the
/// program). A reset forgets grants and pending requests.
class AndroidPermission {
 public:
  struct Callbacks {
    std::function<void(const std::string& permission)> granted;
    std::function<void(const std::string& permission)> denied;
    /// The prompt went away without an answer.
    std::function<void(const std::string& permission)> dismissed;
  };
  enum class Answer { Granted, Denied, Dismissed };

  static bool HasUserAuthorizedPermission(std::string_view permission);
  /// Shows the prompt; the callbacks run when the user answers it.
  static void RequestUserPermission(std::string_view permission, Callbacks callbacks);

  /// The device's side: a permission granted (or taken back) before anyone asks.
  static void SetAuthorized(std::string permission, bool authorized);
  /// Prompts still waiting for an answer.
  static int PendingRequests();
  /// The user answers the oldest prompt; a grant also authorises the permission. False when no
  /// prompt is up.
  static bool AnswerOldest(Answer answer);
};

}  // namespace engine
