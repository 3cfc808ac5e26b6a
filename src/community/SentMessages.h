#pragma once

#include <string>
#include <vector>

namespace Moderation {

/// The chat messages this player sent in one room visit, with the spam rule.
class SentMessages {
 public:
  static constexpr int BurstCount = 5;
  static constexpr float BurstSeconds = 30;
  static constexpr int RepeatCount = 3;
  static constexpr int MaxMessages = 200;

  struct Message {
    std::string text;
    /// Seconds of unscaled play time.
    float time = 0;
  };

  /// Appends; the oldest goes when there are more than MaxMessages.
  void Add(std::string text, float time);
  bool Any() const { return !messages.empty(); }
  /// Five messages within 30 s, or three equal ones (ordinal, ignoring case) at any interval.
  bool IsSpam() const;

  std::vector<Message> messages;
};

}  // namespace Moderation
