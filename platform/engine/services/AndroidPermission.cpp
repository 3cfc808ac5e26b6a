#include "engine/services/AndroidPermission.h"

#include <deque>
#include <set>
#include <utility>

#include "engine/core/Reset.h"

namespace engine {
namespace {

struct Request {
  std::string permission;
  AndroidPermission::Callbacks callbacks;
};

struct PermissionState {
  std::set<std::string, std::less<>> authorized;
  std::deque<Request> pending;
};

PermissionState& State() {
  static PermissionState state;
  return state;
}

const bool registered = OnReset([] { State() = PermissionState{}; });

}  // namespace

bool AndroidPermission::HasUserAuthorizedPermission(std::string_view permission) {
  return State().authorized.contains(permission);
}

void AndroidPermission::RequestUserPermission(std::string_view permission, Callbacks callbacks) {
  State().pending.push_back(Request{std::string(permission), std::move(callbacks)});
}

void AndroidPermission::SetAuthorized(std::string permission, bool authorized) {
  if (authorized)
    State().authorized.insert(std::move(permission));
  else
    State().authorized.erase(permission);
}

int AndroidPermission::PendingRequests() { return static_cast<int>(State().pending.size()); }

bool AndroidPermission::AnswerOldest(Answer answer) {
  auto& pending = State().pending;
  if (pending.empty()) return false;
  // Taken off first: a callback may ask again.
  Request request = std::move(pending.front());
  pending.pop_front();
  const auto& c = request.callbacks;
  switch (answer) {
    case Answer::Granted:
      State().authorized.insert(request.permission);
      if (c.granted) c.granted(request.permission);
      break;
    case Answer::Denied:
      if (c.denied) c.denied(request.permission);
      break;
    case Answer::Dismissed:
      if (c.dismissed) c.dismissed(request.permission);
      break;
  }
  return true;
}

}  // namespace engine
