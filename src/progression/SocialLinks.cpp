/*
 * Tracks two community pages through saved flags and pays a one-time reward for each page visited.
 * Opening a page sets its visited flag, which makes the reward claimable; ClaimAll then sets the
 * claimed flag and pays. Invitations follow the distance driven and a shared record of where the
 * last one was made. Listeners of OnChanged are told after a first visit and after a payment.
 */
#include "progression/SocialLinks.h"

#include <cmath>

#include "account/PlayerManager.h"
#include "engine/core/Application.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/JsonUtility.h"
#include "progression/Tally.h"

using engine::EncryptedPrefs;

namespace {

/// "Social Link Opened".
struct LinkInfo {
  // Open fills this record by position, so the member order must match the values given there.
  std::string network;
  std::string source;
  bool firstVisit = false;

  template <class V>
  void Fields(V& v) {
    v("network", network);
    v("source", source);
    v("firstVisit", firstVisit);
  }
};

/// "Social Reward".
struct RewardInfo {
  int money = 0;

  template <class V>
  void Fields(V& v) {
    v("money", money);
  }
};

bool IsPage(SocialNetwork network) { return network == SocialNetwork::TikTok || network == SocialNetwork::Telegram; }

}  // namespace

engine::StaticEvent<> SocialLinks::OnChanged;

SocialNetwork SocialPromptSchedule::Pick(float totalKm, bool tikTokDone, bool telegramDone, float lastPromptKm) {
  // The gap applies across both pages. If TikTok is first invited to at 40 km, Telegram has to
  // wait until 43 km although its own threshold is already met.
  if (lastPromptKm >= 0 && totalKm < lastPromptKm + GapKm) return SocialNetwork::None;
  if (totalKm >= TikTokKm && !tikTokDone) return SocialNetwork::TikTok;
  if (totalKm >= TelegramKm && !telegramDone) return SocialNetwork::Telegram;
  return SocialNetwork::None;
}

std::string SocialLinks::NetworkName(SocialNetwork network) {
  switch (network) {
    case SocialNetwork::TikTok: return "TikTok";
    case SocialNetwork::Telegram: return "Telegram";
    case SocialNetwork::None: break;
  }
  return "None";
}

// Builds the preference key, such as "Social TikTok Visited". Changing any part of it would orphan
// the flags players already have.
std::string SocialLinks::Key(SocialNetwork network, const char* flag) { return "Social " + NetworkName(network) + " " + flag; }

bool SocialLinks::GetFlag(SocialNetwork network, const char* flag) {
  return IsPage(network) && EncryptedPrefs::GetInt(Key(network, flag), 0) == 1;
}

bool SocialLinks::IsVisited(SocialNetwork network) { return GetFlag(network, "Visited"); }
bool SocialLinks::IsPrompted(SocialNetwork network) { return GetFlag(network, "Prompted"); }
bool SocialLinks::IsClaimed(SocialNetwork network) { return GetFlag(network, "Claimed"); }
// True even before a visit, which suits a badge advertising the reward; HasUnclaimedReward also
// demands the visit.
bool SocialLinks::IsRewardOffered(SocialNetwork network) { return IsPage(network) && !IsClaimed(network); }
bool SocialLinks::HasUnclaimedReward(SocialNetwork network) { return IsRewardOffered(network) && IsVisited(network); }

int SocialLinks::UnclaimedTotal() {
  return (HasUnclaimedReward(SocialNetwork::TikTok) ? RewardMoney : 0) +
         (HasUnclaimedReward(SocialNetwork::Telegram) ? RewardMoney : 0);
}

SocialNetwork SocialLinks::NextPrompt(float totalKm) {
  // The distance is stored in whole meters, with -1 for a missing value: 25400 becomes 25.4 km,
  // and any negative number means no invitation yet.
  const int meters = EncryptedPrefs::GetInt(LastPromptKey, -1);
  const float last = meters < 0 ? -1.0f : static_cast<float>(meters) / 1000.0f;
  return SocialPromptSchedule::Pick(totalKm, IsDone(SocialNetwork::TikTok), IsDone(SocialNetwork::Telegram), last);
}

void SocialLinks::MarkPrompted(SocialNetwork network, float totalKm) {
  if (!IsPage(network)) return;
  EncryptedPrefs::SetInt(Key(network, "Prompted"), 1);
  // The total never exceeds 2e9 m, inside an int.
  const float meters = std::nearbyint(totalKm * 1000.0f);
  // Zero or less is stored as 0, which still counts as an earlier invitation, unlike the -1
  // default.
  EncryptedPrefs::SetInt(LastPromptKey, meters > 0 ? static_cast<int>(std::min(meters, 2e9f)) : 0);
  EncryptedPrefs::Save();
}

void SocialLinks::Open(SocialNetwork network, const std::string& url, const std::string& source) {
  if (IsPage(network)) {
    const bool first = !IsVisited(network);
    if (first) {
      // The visit is saved before the address is opened, so it is already on record if the player
      // leaves the game for the page.
      EncryptedPrefs::SetInt(Key(network, "Visited"), 1);
      EncryptedPrefs::Save();
    }
    Tally::Send("Social Link Opened", engine::JsonUtility::ToJson(LinkInfo{NetworkName(network), source, first}));
    // Raised only on the first visit, since later ones change no flag.
    if (first) OnChanged.Raise();
  }
  engine::Application::OpenURL(url);
}

void SocialLinks::ClaimAll() {
  int amount = 0;
  for (SocialNetwork network : {SocialNetwork::TikTok, SocialNetwork::Telegram}) {
    if (!HasUnclaimedReward(network)) continue;
    // The flag goes first, so a second claim finds nothing to pay.
    EncryptedPrefs::SetInt(Key(network, "Claimed"), 1);
    amount += RewardMoney;
  }
  if (amount == 0) return;
  // Both pages are paid in one sum: with both visited and unclaimed, that is 4000 in one payment
  // and one event.
  PlayerManager::Instance()->AddMoney(amount);
  EncryptedPrefs::Save();
  Tally::Send("Social Reward", engine::JsonUtility::ToJson(RewardInfo{amount}));
  // Comes last, so listeners that read the flags again already see the claimed state.
  OnChanged.Raise();
}
