/*
 * Records notification requests in memory: they append lines to one call log, with the channels
 * and the pending schedules kept beside it. The list getters return references into that shared
 * state, so later calls and a reset show through them.
 */
#include "engine/services/LocalNotifications.h"

#include "engine/core/Reset.h"

namespace engine::services {
namespace {

struct NotificationState {
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> scheduled;
  std::vector<std::string> calls;
  bool granted = true;
};

NotificationState& State() {
  static NotificationState state;
  // A function-local static registers the reset handler once, on the first State() call.
  static const bool registered = OnReset([] { state = {}; });
  (void)registered;
  return state;
}

}  // namespace

void LocalNotifications::Initialize(const NotificationChannel& channel) {
  NotificationState& s = State();
  s.calls.push_back("initialize " + channel.id);
  // A channel with a known id is replaced in place, so ids stay unique and keep their first
  // position; the call is logged either way.
  for (auto& known : s.channels)
    if (known.id == channel.id) {
      known = channel;
      return;
    }
  s.channels.push_back(channel);
}

AsyncTask<bool> LocalNotifications::RequestPermission() {
  State().calls.push_back("permission");
  // Tasks start eagerly and nothing here suspends, so the task is already complete when the caller
  // receives it.
  co_return State().granted;
}

void LocalNotifications::SetPermissionAnswer(bool granted) { State().granted = granted; }

void LocalNotifications::CancelAllScheduledNotifications() {
  State().calls.push_back("cancel scheduled");
  // Empties the pending list only; the earlier schedule lines stay in the log.
  State().scheduled.clear();
}

void LocalNotifications::CancelAllDeliveredNotifications() { State().calls.push_back("cancel delivered"); }
void LocalNotifications::ClearBadge() { State().calls.push_back("clear badge"); }

void LocalNotifications::Schedule(const ScheduledNotification& notification) {
  State().calls.push_back("schedule " + notification.channelId);
  State().scheduled.push_back(notification);
}

const std::vector<NotificationChannel>& LocalNotifications::channels() { return State().channels; }
const std::vector<ScheduledNotification>& LocalNotifications::scheduled() { return State().scheduled; }
const std::vector<std::string>& LocalNotifications::calls() { return State().calls; }

}  // namespace engine::services
