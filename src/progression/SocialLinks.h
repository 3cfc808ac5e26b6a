#pragma once

#include <string>

#include "engine/core/Event.h"

enum class SocialNetwork { None = 0, TikTok = 1, Telegram = 2 };

/// When to invite to which page: TikTok from 25 km, Telegram from 40 km, 3 km apart.
class SocialPromptSchedule {
 public:
  static constexpr float TikTokKm = 25;
  static constexpr float TelegramKm = 40;
  static constexpr float GapKm = 3;

  /// `lastPromptKm` below 0: never invited.
  static SocialNetwork Pick(float totalKm, bool tikTokDone, bool telegramDone, float lastPromptKm);
};

/// The game's two community pages: per page whether it was visited, invited to and paid for,
/// kept in the encrypted preferences. Each page pays once after it was first opened.
class SocialLinks {
 public:
  static constexpr int RewardMoney = 2000;
  static constexpr bool RewardsEnabled = true;
  static constexpr const char* LastPromptKey = "Social Last Prompt Meters";

  static bool IsVisited(SocialNetwork network);
  static bool IsPrompted(SocialNetwork network);
  static bool IsClaimed(SocialNetwork network);
  static bool IsRewardOffered(SocialNetwork network);
  static bool HasUnclaimedReward(SocialNetwork network);
  static int UnclaimedTotal();
  static SocialNetwork NextPrompt(float totalKm);
  static void MarkPrompted(SocialNetwork network, float totalKm);
  /// Opens the page (any address for None) and notes a first visit.
  static void Open(SocialNetwork network, const std::string& url, const std::string& source);
  static void ClaimAll();

  static engine::StaticEvent<> OnChanged;

  static std::string NetworkName(SocialNetwork network);
  static std::string Key(SocialNetwork network, const char* flag);

 private:
  static bool GetFlag(SocialNetwork network, const char* flag);
  static bool IsDone(SocialNetwork network) { return IsVisited(network) || IsPrompted(network); }
};
