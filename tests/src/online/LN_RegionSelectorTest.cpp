/*
 * Tests the region list: how pings are coloured, how probes fill the texts, and how a click
 * changes the chosen region. The selector keeps region codes, toggles, ping texts and results in
 * step by index. Addresses to probe come with a connection, so the main test adds a lobby manager
 * to make one, while the others work on the selector alone.
 */
#include "online/LN_RegionSelector.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "online/LN_NetplayLobbyManager.h"
#include "online/NetplayRegions.h"
#include "OnlineTestSupport.h"

namespace {

using engine::GameObject;
using engine::net::NetworkClient;

class LN_RegionSelectorTest : public onlinetest::OnlineTest {
 protected:
  // Each code adds one toggle and one ping text in the same order, so index i means the same
  // region in all the lists. The object is activated last, when the lists are complete.
  LN_RegionSelector* MakeSelector(const std::vector<std::string>& codes) {
    auto* go = GameObject::Create("Regions");
    go->SetActive(false);
    auto* selector = go->AddComponent<LN_RegionSelector>();
    selector->regionsNames = codes;
    for (const auto& code : codes) {
      auto* toggle = GameObject::Create(code);
      toggle->transform()->SetParent(go->transform());
      selector->regions.push_back(toggle->AddComponent<engine::Toggle>());
      auto* ping = GameObject::Create(code + " ping");
      selector->pingTexts.push_back(ping->AddComponent<engine::Text>());
    }
    selector->autoToggle = GameObject::Create("Auto")->AddComponent<engine::Toggle>();
    selector->autoPingText = GameObject::Create("Auto ping")->AddComponent<engine::Text>();
    selector->texts.push_back(GameObject::Create("Label")->AddComponent<engine::Text>());
    go->SetActive(true);
    return selector;
  }
};

// Tests both sides of each limit: below 80 is good, 80 to 149 is fair, and 150 upwards is bad. A
// failed probe shows a dash in a colour of its own.
TEST_F(LN_RegionSelectorTest, PingsShowInThreeColourBands) {
  auto* selector = MakeSelector({});
  auto* text = GameObject::Create("Ping")->AddComponent<engine::Text>();
  struct Case {
    int ping;
    const char* shown;
    engine::Color colour;
  } cases[] = {
      {79, "79", selector->goodPing},   {80, "80", selector->fairPing},
      {149, "149", selector->fairPing}, {150, "150", selector->badPing},
      {LN_RegionSelector::Failed, "-", selector->noPing},
  };
  for (const auto& c : cases) {
    selector->ShowPing(text, c.ping);
    EXPECT_EQ(text->text(), c.shown);
    EXPECT_EQ(text->color(), c.colour) << c.ping;
  }
  selector->pingFormatText = "{0} ms";
  selector->ShowPing(text, 42);
  EXPECT_EQ(text->text(), "42 ms");
  selector->ShowPing(nullptr, 42);  // a missing text is left alone
}

TEST_F(LN_RegionSelectorTest, ProbesMeasureTheOfferedRegionsAndTheAutomaticTextShowsTheBest) {
  // asia is offered but does not answer, while mars is in the selector's list and not among the
  // service's regions. Both end as a dash, for different reasons.
  service().SetRegions({{"eu", "eu:1", 40}, {"us", "us:1", 120}, {"asia", "asia:1", 60, false}});
  auto* lobby = GameObject::Create("Lobby")->AddComponent<LN_NetplayLobbyManager>();
  (void)lobby;
  auto* selector = MakeSelector({"eu", "us", "asia", "mars"});
  EXPECT_TRUE(log().Contains(engine::LogType::Warning,
                             "[LN_RegionSelector] Region 'mars' is not in NetplayRegions.Allowed and can never be "
                             "connected to."));
  EXPECT_TRUE(selector->autoToggle->isOn()) << "no pick: the automatic toggle is on";
  ASSERT_TRUE(Until([] { return NetworkClient::InLobby(); }));
  // Time for the probes to finish, including the one to asia that has to be given up.
  harness.StepSeconds(2.5f);
  EXPECT_EQ(selector->pingTexts[0]->text(), "40");
  EXPECT_EQ(selector->pingTexts[1]->text(), "120");
  EXPECT_EQ(selector->pingTexts[1]->color(), selector->fairPing);
  EXPECT_EQ(selector->pingTexts[2]->text(), "-") << "the silent region failed";
  EXPECT_EQ(selector->pingTexts[3]->text(), "-") << "mars is never offered";
  // The lowest of the successful results, 40 and 120; failed regions do not take part.
  EXPECT_EQ(selector->autoPingText->text(), "40");
  EXPECT_EQ(selector->texts[0]->text(), "  (eu)") << "automatic choice names the connected region";

  // Index 1 is us. The click stores the pick, moves the toggle from automatic to that region and
  // drops the brackets from the label.
  selector->OnClick(1);
  EXPECT_EQ(NetplayRegions::Picked(), "us");
  EXPECT_TRUE(selector->regions[1]->isOn());
  EXPECT_FALSE(selector->autoToggle->isOn());
  EXPECT_EQ(selector->texts[0]->text(), " us");
}

TEST_F(LN_RegionSelectorTest, WithEveryProbeFailedTheAutomaticTextShowsADash) {
  auto* selector = MakeSelector({"eu", "us"});
  // Results are set by hand, one failed and one still open. Without a connection no address can
  // arrive, so the open one is shown as a dash too instead of as pending.
  selector->results = {LN_RegionSelector::Failed, LN_RegionSelector::NoResult};
  selector->ShowPings();
  EXPECT_EQ(selector->autoPingText->text(), "-") << "disconnected: nobody waits for addresses";
  EXPECT_EQ(selector->pingTexts[1]->text(), "-");
}

}  // namespace
