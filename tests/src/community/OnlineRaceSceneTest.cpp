/*
 * Loads the first map with the game's own scenes and checks which community parts it carries in an
 * online and in a single-player race. Online cases open the room before the scene loads, so the
 * chat, the vote kick and the players panel start inside it. Another case creates car templates
 * directly, without a scene.
 */
#include <gtest/gtest.h>

#include "CommunityTest.h"
#include "GameScenes.h"
#include "account/PlayerCars.h"
#include "account/CarTemplates.h"
#include "community/PlayerRow.h"
#include "community/PlayersPanel.h"
#include "community/VoteKick.h"
#include "community/VoteKickBanner.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/net/NetworkClient.h"
#include "race/LN_UIOptionsHandler.h"

namespace {

namespace net = engine::net;
using Moderation::ChatManager;
using Moderation::PlayersPanel;
using Moderation::VoteKick;

class OnlineRaceSceneTest : public test::CommunityTest {
 protected:
  void LoadFirstMap(bool online) {
    // Has to be written before the load, because it decides whether the scene gets its online
    // parts.
    engine::EncryptedPrefs::SetInt("Multiplayer", online ? 1 : 0);
    RegisterGameScenes();
    engine::SceneManager::LoadSceneNow(2);
    harness.StepFrames(3);
  }
  /// Shown while the race is paused.
  static engine::GameObject* Paused() {
    auto* menu = engine::GameObject::Find("Pause Menu");
    return menu ? menu->GetComponent<LN_UIOptionsHandler>()->pausedMenu.get() : nullptr;
  }
  // The paused menu is inactive during the race, so the search must include inactive children.
  // Without a pause menu the result is null.
  static PlayersPanel* Panel() { return Paused() ? Paused()->GetComponentInChildren<PlayersPanel>(true) : nullptr; }
};

TEST_F(OnlineRaceSceneTest, AnOnlineRaceCarriesTheChatTheVoteKickAndThePlayersPanel) {
  net::ScriptedPeer peer("<b>Peer</b>");
  Room({&peer});
  LoadFirstMap(true);
  ChatManager* chat = ChatManager::Instance;
  ASSERT_NE(chat, nullptr);
  ASSERT_NE(chat->networkView(), nullptr);
  EXPECT_TRUE(chat->networkView()->IsSceneView());
  EXPECT_NE(chat->chatUI, nullptr) << "the chat panel registered";
  ASSERT_NE(VoteKick::Instance, nullptr);
  // Chat and vote kick sit on one network view, so calls for both arrive under the same view id.
  EXPECT_EQ(VoteKick::Instance->networkView(), chat->networkView());
  EXPECT_NE(engine::GameObject::Find("Vote Kick Banner"), nullptr);

  // A line from the room reaches the log cleaned, on the scene's view.
  peer.peer().SendRpc(chat->networkView()->ViewID(), "SendRPC", net::RpcTarget::All, {std::string("hi <i>all")});
  harness.StepFrames(5);
  EXPECT_NE(chat->Log().find("hi <noparse><</noparse>i>all"), std::string::npos);

  PlayersPanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  // Stands in for pausing: activating the menu opens the panel, and one frame lets it fill its
  // rows.
  Paused()->SetActive(true);
  harness.StepFrames(1);
  ASSERT_TRUE(panel->window->activeSelf());
  int shown = 0;
  for (const auto& row : panel->rows) shown += row->gameObject()->activeSelf() ? 1 : 0;
  // Unused rows stay in the list but inactive, so only active ones are counted: the game's own
  // player and the peer.
  EXPECT_EQ(shown, 2);
  // The panel shows the raw name with rich text off, where the chat log escapes each "<" instead.
  EXPECT_EQ(panel->rows[1]->nameText->text(), "<b>Peer</b>");
  EXPECT_FALSE(panel->rows[1]->nameText->richText());
  EXPECT_FALSE(panel->pauseButtons.empty());
}

TEST_F(OnlineRaceSceneTest, ARemotePlayersCarCarriesTheirCensoredPlate) {
  net::ScriptedPeer peer("darn <b>it</b>");
  Room({&peer});
  LoadFirstMap(true);
  // Prepares the car templates before the peer publishes a car by its catalogue path, so that the
  // game can build it.
  CarTemplates::Prepare();
  const auto path = PlayerCars::Instance()->GetCarPathNetplay(0);
  ASSERT_TRUE(path);
  const int id = peer.PublishCar(*path, [](double) { return net::NetworkArgs{}; });
  harness.StepFrames(5);
  net::NetworkView* view = net::NetworkView::Find(id);
  ASSERT_NE(view, nullptr);
  auto* plate = view->GetComponent<Kinemo_NetplayNickname>();
  ASSERT_TRUE(plate && plate->nicknameText);
  // Only the banned word changes. The tags stay as plain letters, and at 14 characters the name
  // just fits the plate.
  EXPECT_EQ(plate->nicknameText->text(), "d*** <b>it</b>");
  EXPECT_FALSE(plate->nicknameText->richText());
  EXPECT_GT(PlateAlpha(*plate), 0) << "near the race camera";
}

TEST_F(OnlineRaceSceneTest, ASinglePlayerRaceHasNoRoomCommunity) {
  LoadFirstMap(false);
  EXPECT_EQ(ChatManager::Instance, nullptr);
  EXPECT_EQ(VoteKick::Instance, nullptr);
  EXPECT_EQ(Panel(), nullptr);
}

TEST_F(OnlineRaceSceneTest, OnlyNetworkedCarTemplatesCarryANicknamePlate) {
  auto catalogue = PlayerCars::Instance();
  ASSERT_TRUE(catalogue && !catalogue->cars.empty());
  // Loads car 0 in both variants, so the netplay flag is the only difference between the two
  // rounds.
  for (bool netplay : {false, true}) {
    auto prefab = catalogue->LoadCar(0, netplay);
    ASSERT_TRUE(prefab);
    engine::GameObject* car = engine::Instantiate(*prefab);
    // Gives the plate a frame to start and switch itself off before it is checked.
    harness.StepFrames(1);
    auto* plate = car->GetComponent<Kinemo_NetplayNickname>();
    EXPECT_EQ(plate != nullptr, netplay);
    if (plate) {
      EXPECT_TRUE(plate->_textTemplate && *plate->_textTemplate);
      EXPECT_FALSE(plate->enabled()) << "outside a room a car shows no plate";
    }
  }
}

}  // namespace
