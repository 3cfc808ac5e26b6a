#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "engine/tasks/AsyncTask.h"

namespace engine::services {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  /// Presentation options; the game uses the badge only.
  bool badge = true;
};

struct ScheduledNotification {
  std::string title;
  std::string text;
  bool showInForeground = false;
  std::string channelId;
  /// Local date and time.
  std::tm at{};
};

/// The local-notification service stand-in: channels, the permission, schedules and cancels,
/// recorded in order so tests and the program can show them. Nothing reaches a real device.
class LocalNotifications {
 public:
  static void Initialize(const NotificationChannel& channel);
  /// Completes with the answer that SetPermissionAnswer chose (granted by default).
  static AsyncTask<bool> RequestPermission();
  static void SetPermissionAnswer(bool granted);
  static void CancelAllScheduledNotifications();
  static void CancelAllDeliveredNotifications();
  static void ClearBadge();
  static void Schedule(const ScheduledNotification& notification);

  static const std::vector<NotificationChannel>& channels();
  /// What is scheduled now (cancels remove everything).
  static const std::vector<ScheduledNotification>& scheduled();
  /// Every call in order: "initialize Reminder", "permission", "cancel scheduled",
  /// "cancel delivered", "clear badge", "schedule <channel>".
  static const std::vector<std::string>& calls();
};

}  // namespace engine::services
