/*
 * Covers when ads are asked for, what they pay and what is reported about them. The counter tests
 * compare a running count with an interval that depends on stored player data, the time since an
 * ad and whether ads are removed. The placement tests put a wrapper and its ad source on one
 * object, present the ad, step time where needed, and read the money, the volume and the recorded
 * analytics. The last test reaches the ad through the popup that offers it.
 */
#include <gtest/gtest.h>

#include "account/PlayerManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/services/AnalyticsService.h"
#include "progression/AdImpressionRevenue.h"
#include "progression/AdIntervalCounter.h"
#include "progression/InterstitialAd.h"
#include "progression/MoneyButton.h"
#include "progression/MoneyManager.h"
#include "progression/MoneyRewardAd.h"
#include "progression/RewardedAd.h"
#include "support/EngineTest.h"
#include "ui/Popup.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::services::AdOutcome;
using engine::services::AdPriceAccuracy;
using engine::services::AnalyticsService;
using namespace AdWrappers;

namespace {

class AdWrappersTest : public test::EngineTest {
 protected:
  // Random start is off so that counts begin at a known point. A request only raises the shared
  // total and shows no ad, so nothing restarts the interval unless a test calls NotifyAdShown
  // itself.
  AdIntervalCounter* Counter(std::string name, float minInterval = 0) {
    auto* c = GameObject::Create("Counter")->AddComponent<AdIntervalCounter>();
    c->Name = std::move(name);
    c->randomStart = false;
    c->minInterval = minInterval;
    c->OnAd.Add([] { ++requests; });
    return c;
  }
  // The default of -1 tells a count that was never stored from a stored 0.
  static int Stored(const std::string& name) { return PlayerPrefs::GetInt("adInter_" + name, -1); }

  std::vector<std::string> Events(std::string_view name) const {
    std::vector<std::string> found;
    for (const auto& e : AnalyticsService::events())
      if (e.name == name) found.push_back(e.parameters);
    return found;
  }

  // Static because the counter's callback captures nothing. It therefore outlives each test and
  // has to be cleared by hand.
  static inline int requests = 0;
  void SetUp() override {
    EngineTest::SetUp();
    requests = 0;
  }
};

TEST_F(AdWrappersTest, ANamedCounterAsksAtItsIntervalExceptForNewPlayers) {
  for (bool newPlayer : {false, true}) {
    SCOPED_TRACE(newPlayer);
    Restart();
    // Wipes the count stored by the first pass, so that both passes start from none.
    PlayerPrefs::DeleteAll();
    requests = 0;
    // A shads value of 0 is what makes the player new here. The second count then puts the stored
    // value back to 0 without asking, where a player with 4 gets a request.
    PlayerPrefs::SetInt("shads", newPlayer ? 0 : 4);
    auto* c = Counter("menu");
    c->Count();
    EXPECT_EQ(Stored("menu"), 1);
    c->Count();
    EXPECT_EQ(Stored("menu"), newPlayer ? 0 : 2);
    EXPECT_EQ(requests, newPlayer ? 0 : 1);
  }
}

TEST_F(AdWrappersTest, TimeWithoutAnInterstitialShortensTheInterval) {
  PlayerPrefs::SetInt("shads", 10);
  auto* c = Counter("");
  // The interval starts at 2 and drops by one for about every 150 s without an ad: still 2 at 149
  // s, 1 at 151 s and 0 at 301 s.
  harness.StepSeconds(149);
  EXPECT_EQ(c->DynamicInterval(), 2);
  harness.StepSeconds(2);
  EXPECT_EQ(c->DynamicInterval(), 1);
  harness.StepSeconds(150);
  EXPECT_EQ(c->DynamicInterval(), 0);
  c->Count();
  c->Count();
  EXPECT_EQ(requests, 2) << "every count asks once the interval is 0";
  // An ad shown restarts that clock and clears the count as well.
  AdIntervalCounter::NotifyAdShown();
  EXPECT_EQ(c->DynamicInterval(), 2);
  EXPECT_EQ(c->count(), 0);
}

TEST_F(AdWrappersTest, CountersSharingANameShareTheirCoolDown) {
  PlayerPrefs::SetInt("shads", 10);
  auto* a = Counter("race", 60);
  auto* b = Counter("race", 60);
  // Two counts reach the interval. The cool-down of 60 s doesn't hold back this request, made
  // before any ad was shown.
  a->Count();
  a->Count();
  ASSERT_EQ(requests, 1);
  AdIntervalCounter::NotifyAdShown();
  EXPECT_EQ(Stored("race"), 0);
  // Ten counts from the two counters go to one stored number, which stops at 2. The first count
  // after the wait therefore asks at once.
  for (int i = 0; i < 5; ++i) {
    b->Count();
    a->Count();
  }
  EXPECT_EQ(requests, 1) << "within 60 s no counter of the name asks";
  EXPECT_EQ(Stored("race"), 2) << "a count past the interval is kept at the interval";
  harness.StepSeconds(61);
  b->Count();
  EXPECT_EQ(requests, 2);
}

TEST_F(AdWrappersTest, PlayersWithoutAdsHaveTheirCountReset) {
  PlayerPrefs::SetInt("shads", 10);
  PlayerManager::Instance()->UpdateAdsRemoved(true);
  auto* c = Counter("menu");
  c->Count();
  // This count would reach the interval, but with ads removed it leaves 0 stored and asks nothing.
  c->Count();
  EXPECT_EQ(Stored("menu"), 0);
  EXPECT_EQ(requests, 0);
}

// The race's own counter (no name) and a named one alike: the ad comes on the interval's count
// exactly, and never once ads are removed.
TEST_F(AdWrappersTest, AnAdComesOnTheIntervalsCountAndNeverWithoutAds) {
  for (const char* name : {"", "menu"}) {
    for (bool removed : {false, true}) {
      SCOPED_TRACE(std::string(name) + (removed ? " without ads" : ""));
      Restart();
      PlayerPrefs::DeleteAll();
      requests = 0;
      PlayerPrefs::SetInt("shads", 10);
      PlayerManager::Instance()->UpdateAdsRemoved(removed);
      auto* c = Counter(name);
      c->interval = 3;
      std::vector<int> asked;
      for (int run = 1; run <= 4; ++run) {
        c->Count();
        asked.push_back(requests);
      }
      // No ad is reported as shown here, so the count isn't cleared after the third run and the
      // fourth asks again.
      EXPECT_EQ(asked, removed ? (std::vector<int>{0, 0, 0, 0}) : (std::vector<int>{0, 0, 1, 2}));
    }
  }
}

class AdPlacementTest : public AdWrappersTest {
 protected:
  // The source type follows from the wrapper type at compile time. The source goes on the object
  // first, so it's already there when the wrapper is added. The name given here is also the
  // placement that turns up in the reports.
  template <class Wrapper>
  Wrapper* Placement(const char* name, AdOutcome outcome) {
    auto* go = GameObject::Create(name);
    using Source = std::conditional_t<std::is_same_v<Wrapper, RewardedAd>, engine::services::RewardedAdSource,
                                      engine::services::InterstitialAdSource>;
    go->AddComponent<Source>()->outcome = std::move(outcome);
    auto* wrapper = go->AddComponent<Wrapper>();
    wrapper->placeName = name;
    return wrapper;
  }
};

TEST_F(AdPlacementTest, ARewardIsPaidOnlyOnTheRewardEventOfAWatchedAd) {
  // Payment needs enough watched time, a reward event and no early close. Each case after the
  // first takes away one of these.
  struct Case {
    const char* name;
    float watch;
    bool rewarded;
    bool closeEarly;
    int paid;
  };
  for (const Case c : {Case{"watched", 5, true, false, PlayerManager::AdRewardAmount}, Case{"too quick", 0.1f, true, false, 0},
                       Case{"no reward event", 5, false, false, 0}, Case{"closed early", 5, true, true, 0}}) {
    SCOPED_TRACE(c.name);
    Restart();
    // A stored volume of 80 is the 0.8 expected back once the ad is over.
    PlayerPrefs::SetInt("VolGen", 80);
    AdOutcome outcome;
    outcome.watchSeconds = c.watch;
    outcome.rewarded = c.rewarded;
    auto* ad = Placement<RewardedAd>("Money", outcome);
    auto* payer = ad->gameObject()->AddComponent<MoneyRewardAd>();
    ad->OnReward.Add(payer, &MoneyRewardAd::Reward);
    const int before = PlayerManager::Instance()->Money();
    ad->Present();
    EXPECT_FLOAT_EQ(engine::audio::AudioListener::volume(), 0) << "silent while the ad shows";
    harness.StepSeconds(1);
    if (c.closeEarly) ad->gameObject()->GetComponent<engine::services::RewardedAdSource>()->CloseNow();
    harness.StepSeconds(5);
    EXPECT_FLOAT_EQ(engine::audio::AudioListener::volume(), 0.8f);
    EXPECT_EQ(PlayerManager::Instance()->Money() - before, c.paid);
    // The case that is too quick still logs the event although it pays nothing: the event follows
    // the reward alone, while the payment also depends on the time watched.
    EXPECT_EQ(Events("Ad Reward").size(), c.rewarded && !c.closeEarly ? 1u : 0u);
  }
}

TEST_F(AdPlacementTest, AnImpressionIsReportedOnceWithItsRevenueFields) {
  AdOutcome bid;
  bid.impression = {0.0125, AdPriceAccuracy::Bid, engine::services::AdNetwork::Partner, "unit-7"};
  auto* inter = Placement<InterstitialAd>("Race End", bid);
  auto* source = inter->gameObject()->GetComponent<engine::services::InterstitialAdSource>();
  // Reports the same impression a second time under another placement. The single report checked
  // below carries Race End, so the wrapper's own report is the one kept.
  source->impression.Add([](const engine::services::AdImpressionData& data) {
    AdImpressionRevenue::Report(&data, engine::services::AdType::Interstitial, "elsewhere");  // a second listener
  });
  source->Present();
  ASSERT_EQ(AnalyticsService::adRevenueReports().size(), 1u);
  const auto& r = AnalyticsService::adRevenueReports()[0];
  EXPECT_EQ(r.amount, 0.0125);
  EXPECT_EQ(r.currency, "USD");
  EXPECT_EQ(r.network, "Partner");
  EXPECT_EQ(r.placementName, "Race End");
  EXPECT_EQ(r.adType, engine::services::AdType::Interstitial);
  EXPECT_EQ(r.adUnitId, "unit-7");
  // A Bid price is reported as exact, and the Floor price further down as estimated.
  EXPECT_EQ(r.precision, "exact");
  EXPECT_EQ(Events("Ad Shown"), std::vector<std::string>{"{\"placement\":\"Race End\",\"type\":\"Interstitial\"}"});

  AdOutcome hidden;
  hidden.impression.priceAccuracy = AdPriceAccuracy::Undisclosed;
  auto* rewarded = Placement<RewardedAd>("Garage", hidden);
  harness.StepSeconds(6);
  rewarded->Present();
  EXPECT_EQ(AnalyticsService::adRevenueReports().size(), 1u) << "an undisclosed price is not reported";
  // The ad still counts as shown; only its revenue report is left out.
  EXPECT_EQ(Events("Ad Shown").size(), 2u);

  AdOutcome floor;
  floor.impression.priceAccuracy = AdPriceAccuracy::Floor;
  Placement<RewardedAd>("Shop", floor)->Present();
  ASSERT_EQ(AnalyticsService::adRevenueReports().size(), 2u);
  EXPECT_EQ(AnalyticsService::adRevenueReports()[1].precision, "estimated");
  EXPECT_EQ(AnalyticsService::adRevenueReports()[1].adType, engine::services::AdType::Rewarded);
}

TEST_F(AdPlacementTest, FailuresReportTheirStageAndAShortenedError) {
  AdOutcome load;
  load.kind = AdOutcome::Kind::FailToLoad;
  // The event keeps the first 64 of these 100 characters.
  load.error = std::string(100, 'x');
  Placement<InterstitialAd>("Menu", load)->gameObject()->GetComponent<engine::services::InterstitialAdSource>()->Present();
  AdOutcome show;
  // No error text is set for this one, so the event carries an empty error field.
  show.kind = AdOutcome::Kind::FailToShow;
  Placement<RewardedAd>("Money", show)->Present();
  EXPECT_EQ(Events("Ad Failed"),
            (std::vector<std::string>{
                "{\"placement\":\"Menu\",\"type\":\"Interstitial\",\"stage\":\"load\",\"error\":\"" + std::string(64, 'x') + "\"}",
                "{\"placement\":\"Money\",\"type\":\"Rewarded\",\"stage\":\"show\",\"error\":\"\"}"}));
}

TEST_F(AdPlacementTest, TheMoneyOfferAsksFirstAndPresentsTheRewardedAdOnYes) {
  auto* popup = GameObject::Create("Popup")->AddComponent<PopupSystem::Popup>();
  auto* offer = GameObject::Create("Money Button")->AddComponent<MoneyButton>();
  // Show looks for the manager when it's called, so this same offer works once a manager exists.
  offer->Show();
  EXPECT_FALSE(popup->currentPopup()) << "no offer without the money manager";

  auto* ad = Placement<RewardedAd>("Money", AdOutcome{});
  GameObject::Create("Money Manager")->AddComponent<MoneyManager>()->rewardedAd = ad;
  auto* source = ad->gameObject()->GetComponent<engine::services::RewardedAdSource>();
  // Button 0 declines and button 1 accepts, so the source must have presented once after both
  // passes.
  for (size_t pressed : {0u, 1u}) {
    offer->Show();
    ASSERT_TRUE(popup->currentPopup());
    ASSERT_EQ(popup->currentPopup()->buttons.size(), 2u);
    // Taken out before Close, so that running it doesn't depend on the popup's content still being
    // there. A button may also have no action.
    auto action = popup->currentPopup()->buttons[pressed].onClick;
    popup->Close();
    if (action) action();
  }
  EXPECT_EQ(source->presentCount(), 1) << "only yes presents the ad";
}

}  // namespace
