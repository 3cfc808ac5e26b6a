/*
 * Follows the social links from invitation to paid reward: which network is offered at which
 * driven distance, how a visit earns money, and how popups and link buttons reflect it.
 * SocialLinks keeps the lasting state in stored preferences, SocialPrompt turns it into popups,
 * and OpenURL is the button that shows a badge. Opening a page only makes its reward available;
 * the money is paid when the reward is claimed.
 */
#include <gtest/gtest.h>

#include "account/PlayerManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/services/AnalyticsService.h"
#include "progression/OpenURL.h"
#include "progression/SocialLinks.h"
#include "progression/SocialPrompt.h"
#include "account/DistanceProgress.h"
#include "support/EngineTest.h"
#include "ui/Popup.h"

using engine::EncryptedPrefs;
using engine::GameObject;
using engine::services::AnalyticsService;
using PopupSystem::Popup;

namespace {

class SocialLinksTest : public test::EngineTest {
 protected:
  static Popup* MakePopup() { return GameObject::Create("Popup")->AddComponent<Popup>(); }
  /// Presses a button of the popup on screen: it closes, then its action runs.
  static void Press(Popup* popup, size_t index) {
    // The action is copied out before the popup closes, since the current popup may no longer be
    // reachable afterwards. An index without a button throws and fails the test.
    auto action = popup->currentPopup()->buttons.at(index).onClick;
    popup->Close();
    if (action) action();
  }
  static SocialPrompt* MakePrompt() {
    auto* go = GameObject::Create("Social Prompt");
    // The addresses are assigned while the object is inactive, so the prompt has them when it
    // starts.
    go->SetActive(false);
    auto* prompt = go->AddComponent<SocialPrompt>();
    prompt->tikTokUrl = "https://example.invalid/tiktok";
    prompt->telegramUrl = "https://example.invalid/telegram";
    go->SetActive(true);
    return prompt;
  }
  std::vector<std::string> Events(std::string_view name) const {
    std::vector<std::string> found;
    for (const auto& e : AnalyticsService::events())
      if (e.name == name) found.push_back(e.parameters);
    return found;
  }
};

TEST_F(SocialLinksTest, InvitationsComeAtTheirMilestonesAtLeastThreeKilometresApart) {
  // Distances are in kilometres and rise within a case; each step is asked for and then marked, as
  // one invitation after another.
  struct Step {
    float km;
    SocialNetwork expected;
  };
  // In the first case 27 km offers nothing and 80 km has nobody left to invite. In the second, 60
  // km is past both milestones, so TikTok goes first and Telegram waits for 60 + 3 = 63; 62.9 is
  // still too close.
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"in order", {{24.9f, SocialNetwork::None}, {25, SocialNetwork::TikTok}, {27, SocialNetwork::None}, {41, SocialNetwork::Telegram}, {80, SocialNetwork::None}}},
      {"after an update", {{60, SocialNetwork::TikTok}, {62.9f, SocialNetwork::None}, {63, SocialNetwork::Telegram}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Marks made by the previous case outlive Restart and would suppress its invitations here.
    engine::PlayerPrefs::DeleteAll();
    for (const Step& step : c.steps) {
      const SocialNetwork next = SocialLinks::NextPrompt(step.km);
      EXPECT_EQ(next, step.expected) << step.km;
      // This also marks None, which must leave the stored distance alone: if 62.9 were recorded,
      // Telegram could not come at 63.
      SocialLinks::MarkPrompted(next, step.km);
    }
  }
  Restart();
  engine::PlayerPrefs::DeleteAll();
  SocialLinks::NextPrompt(25);
  SocialLinks::MarkPrompted(SocialNetwork::TikTok, 25);
  // The distance is stored in whole metres, so 25 km becomes 25000.
  EXPECT_EQ(EncryptedPrefs::GetInt(SocialLinks::LastPromptKey), 25000);
}

TEST_F(SocialLinksTest, AVisitedPageIsPaidOnceAcrossRestartsAndNeverInvitedTo) {
  Popup* popup = MakePopup();
  SocialLinks::Open(SocialNetwork::TikTok, "https://example.invalid/tiktok", "menu");
  EXPECT_EQ(engine::Application::openedUrls().back(), "https://example.invalid/tiktok");
  EXPECT_EQ(Events("Social Link Opened"), std::vector<std::string>{"{\"network\":\"TikTok\",\"source\":\"menu\",\"firstVisit\":true}"});
  // The stored distance is in metres, so this is 30 km. TikTok would be due for an invitation if
  // its page had not been visited.
  EncryptedPrefs::SetInt(DistanceProgress::Key, 30000);  // past the TikTok milestone

  const int before = PlayerManager::Instance()->Money();
  auto* prompt = MakePrompt();
  harness.Step();
  ASSERT_TRUE(popup->currentPopup());
  EXPECT_EQ(popup->currentPopup()->reward, "+$2000");
  // Returning to the app runs the check again; with the reward popup still unanswered, nothing may
  // be queued behind it.
  prompt->OnApplicationFocus(true);
  EXPECT_EQ(popup->queuedCount(), 0u) << "one reward popup until it is answered";
  // Pressing the first button claims the reward, which also lets the prompt queue another one
  // later.
  Press(popup, 0);
  EXPECT_EQ(PlayerManager::Instance()->Money() - before, 2000);
  EXPECT_EQ(Events("Social Reward"), std::vector<std::string>{"{\"money\":2000}"});
  EXPECT_FALSE(prompt->rewardQueued);
  EXPECT_FALSE(EncryptedPrefs::HasKey(SocialLinks::LastPromptKey)) << "a visited page is not invited to";

  Restart();
  popup = MakePopup();
  SocialLinks::Open(SocialNetwork::TikTok, "https://example.invalid/tiktok", "popup");
  // The visit was stored before the restart, so opening the page again is no first visit and earns
  // nothing more.
  EXPECT_EQ(Events("Social Link Opened"), std::vector<std::string>{"{\"network\":\"TikTok\",\"source\":\"popup\",\"firstVisit\":false}"});
  MakePrompt();
  harness.Step();
  EXPECT_FALSE(popup->currentPopup());
  // Claiming with nothing waiting must neither pay nor send an event.
  SocialLinks::ClaimAll();
  EXPECT_TRUE(Events("Social Reward").empty());
  EXPECT_EQ(SocialLinks::UnclaimedTotal(), 0);
}

TEST_F(SocialLinksTest, TheInvitationOpensItsPageFromThePopup) {
  Popup* popup = MakePopup();
  EncryptedPrefs::SetInt(DistanceProgress::Key, 41000);
  MakePrompt();
  harness.Step();
  ASSERT_TRUE(popup->currentPopup());
  EXPECT_EQ(popup->currentPopup()->reward, "+$2000");
  // The network is marked as soon as the invitation is shown, before the player answers, so an
  // ignored popup does not come back.
  EXPECT_TRUE(SocialLinks::IsPrompted(SocialNetwork::TikTok));
  Press(popup, 1);
  EXPECT_EQ(engine::Application::openedUrls().back(), "https://example.invalid/tiktok");
  // Opening the page makes 2000 available but does not pay it yet.
  EXPECT_EQ(SocialLinks::UnclaimedTotal(), 2000);
}

TEST_F(SocialLinksTest, ALinkButtonWearsItsBadgeWhileItsPagePays) {
  Popup* popup = MakePopup();
  // The network is set before activation, because the button decides then whether its badge shows.
  auto button = [](SocialNetwork network) {
    auto* go = GameObject::Create("Link");
    go->SetActive(false);
    auto* link = go->AddComponent<OpenURL>();
    link->network = network;
    link->rewardBadge = GameObject::Create("Badge");
    link->rewardText = link->rewardBadge->AddComponent<engine::Text>();
    go->SetActive(true);
    return link;
  };
  OpenURL* other = button(SocialNetwork::None);
  OpenURL* tikTok = button(SocialNetwork::TikTok);
  EXPECT_FALSE(other->rewardBadge->activeSelf());
  EXPECT_TRUE(tikTok->rewardBadge->activeSelf());
  EXPECT_EQ(tikTok->rewardText->text(), "+$2000");

  // Open does not leave the app at once: it shows a popup, and the address is opened by its second
  // button.
  other->Open("https://example.invalid/help");
  Press(popup, 1);
  EXPECT_EQ(engine::Application::openedUrls().back(), "https://example.invalid/help");
  // A link without a network is opened like the others but is not reported as a social link.
  EXPECT_TRUE(Events("Social Link Opened").empty());

  tikTok->Open("https://example.invalid/tiktok");
  Press(popup, 1);
  // Once the reward is claimed the page pays nothing more, and the button must drop its badge
  // without being enabled again.
  SocialLinks::ClaimAll();
  EXPECT_FALSE(tikTok->rewardBadge->activeSelf()) << "refreshed on the change";
}

}  // namespace
