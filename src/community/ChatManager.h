#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "community/ReportReasons.h"
#include "community/SentMessages.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/net/NetworkCallbacksBehaviour.h"

namespace Moderation {

class ChatUI;

/// The room's chat: sends and receives lines as remote calls, keeps the log and carries the
/// reports, which travel on its view. Lines are cleaned by the sender and censored and escaped
/// by every receiver.
class ChatManager : public engine::net::NetworkCallbacksBehaviour {
 public:
  static ChatManager* Instance;
  static constexpr int MaxMessageLength = 120;
  static constexpr float MinSendInterval = 1.0f;
  static constexpr int MaxLines = 50;

  struct Line {
    /// The player the line is about; none for system lines.
    std::optional<std::string> playerId;
    /// Rich text ready to show.
    std::string text;
  };

  engine::LocalizedPhrase JoinedText;
  engine::LocalizedPhrase LeftText;
  engine::LocalizedPhrase ReportSentText;
  engine::Ref<ChatUI> chatUI;
  std::vector<std::string> leftPlayers;
  std::deque<Line> lines;
  SentMessages sent;
  std::set<int> writers;
  std::vector<std::string> roomPlayers;
  float nextSendTime = 0;
  std::string visitId;

  /// Cleans and sends the message to everyone; false when it is empty, too soon after the last
  /// one or the player has a chat penalty.
  bool Send(std::string_view message);
  void Add(std::optional<std::string> playerId, std::string message);
  /// Adds a system line.
  void Receive(std::string message);
  /// Censored to `maxLength` and with markup made literal.
  static std::string ForChat(std::string_view text, int maxLength);
  bool HasWritten(const engine::net::RoomPlayer* player) const;
  static bool ChatMuted();
  void Redraw();
  /// The log as it would be drawn: the lines of players that are not blocked.
  std::string Log() const;

  /// Reports a player once per penalty kind; the reported player's own client judges it.
  void Report(const std::shared_ptr<engine::net::RoomPlayer>& player, ReportReason reason);
  /// Whether the local player did what a received report says.
  bool DidIt(ReportReason reason, std::string_view subject) const;
  void OnPenaltyStarted(ReportCounter counter);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPlayerEnteredRoom(const std::shared_ptr<engine::net::RoomPlayer>& player) override;
  void OnPlayerLeftRoom(const std::shared_ptr<engine::net::RoomPlayer>& player) override;

 private:
  void OnSend(const engine::net::NetworkArgs& args, const engine::net::NetworkMessageInfo& info);
  void OnReport(const engine::net::NetworkArgs& args, const engine::net::NetworkMessageInfo& info);
  static std::string Name(const engine::net::RoomPlayer& player);
  /// Whether a line from this player may show now: a sender gets a few lines at once, then one
  /// per send interval, so a flood cannot push everyone else out of the log.
  bool TakeReceiveAllowance(int actor);

  struct Allowance {
    float lines = 0;
    float at = 0;
  };
  std::map<int, Allowance> received_;
};

}  // namespace Moderation
