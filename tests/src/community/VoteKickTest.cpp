/*
 * Runs the vote component in a game that hosts a room of scripted peers, and checks what it sends,
 * shows and stores. The game begins as master: it takes start and cast messages, counts them, and
 * sends out state and end messages, which the peers record. Tests name a peer by its index in the
 * fixture's list and read the outcome from recorded calls, the component's fields and the room's
 * kick list. Frames are stepped after a message so that it can arrive before the checks. Some
 * tests hand the master role to a peer to exercise the receiving side.
 */
#include "community/VoteKick.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "community/VoteKickBanner.h"
#include "community/VoteKickRules.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "CommunityTest.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkRoom.h"

namespace {

namespace net = engine::net;
using Moderation::VoteKick;
using Moderation::VoteKickRules;

class VoteKickTest : public test::CommunityTest {
 protected:
  // The game hosts `count` scripted peers; the vote component comes after they joined.
  void Players(int count) {
    // Peers are appended, so one that a test added beforehand keeps index 0 and P0 moves to index
    // 1.
    for (int i = 0; i < count; ++i) peers.push_back(std::make_unique<net::ScriptedPeer>("P" + std::to_string(i)));
    std::vector<net::ScriptedPeer*> raw;
    for (auto& peer : peers) raw.push_back(peer.get());
    Room(raw);
    auto* go = engine::GameObject::Create("Vote kick");
    // The object stays inactive until the view has its id and the component is attached, so
    // neither starts half set up.
    go->SetActive(false);
    go->AddComponent<net::NetworkView>()->viewId = kChatView;
    kick = go->AddComponent<VoteKick>();
    go->SetActive(true);
  }
  // Looks the peer up in the game's own room by actor number, since the component works on the
  // game's player objects and not on the peer's.
  std::shared_ptr<net::RoomPlayer> Other(int index) {
    return net::NetworkClient::CurrentRoom()->GetPlayer(peers[index]->Actor());
  }
  // The vote argument must match the number of the running vote: 1 for the first in a test, 2 for
  // the next.
  void Cast(int peer, bool yes, int32_t vote = 1) {
    peers[peer]->peer().SendRpc(kChatView, "VoteKickCastRPC", net::RpcTarget::MasterClient, {vote, yes});
    harness.StepFrames(5);
  }
  // The results a peer heard, in order.
  std::vector<int> ResultsOf(int peer) {
    std::vector<int> results;
    // The third argument is the result: 0 for a failed vote, 1 for a passed one, 2 when the target
    // left.
    for (const auto& call : peers[peer]->calls())
      if (call.method == "VoteKickEndRPC") results.push_back(std::get<uint8_t>(call.args[2]));
    return results;
  }
  bool KickListHolds(int peer) {
    return VoteKickRules::IsKicked(net::NetworkClient::CurrentRoom().get(), IdOf(peer));
  }
  // Moves the join time back past the minimum stay, so a test can start a vote without stepping
  // through that minute.
  void SettleIn() { kick->joinedAt -= VoteKickRules::MinSecondsInRoom + 1; }

  std::vector<std::unique_ptr<net::ScriptedPeer>> peers;
  VoteKick* kick = nullptr;
};

struct Vote {
  int peer;
  bool yes;
};
// The target has no vote, so with the game itself counted, the number of others is also the number
// eligible. With 4 others, the start plus two yes make 3 of 4 and pass; two no leave at most 2 yes
// and fail. Empty results mean the vote is still running.
struct MajorityCase {
  const char* name;
  int others;
  std::vector<Vote> votes;
  std::vector<int> results;
};
// The game starts every vote against P0; its start is its yes.
const MajorityCase kMajorityCases[] = {
    {"ThreePlayersStarterAloneWaits", 2, {}, {}},
    {"ThreePlayersSecondYesPasses", 2, {{1, true}}, {1}},
    {"ThreePlayersOneNoCannotBeOutvoted", 2, {{1, false}}, {0}},
    {"FivePlayersTwoYesAreNotEnough", 4, {{1, true}}, {}},
    {"FivePlayersThreeYesPass", 4, {{1, true}, {2, true}}, {1}},
    {"FivePlayersTwoNoFail", 4, {{1, false}, {2, false}}, {0}},
    {"TargetAndRepeatedVotesDoNotCount", 4, {{0, true}, {1, true}, {1, true}}, {}},
    {"ASecondVoteDoesNotReplaceTheFirst", 4, {{1, false}, {1, true}, {2, true}}, {}},
};

class VoteKickMajorityTest : public VoteKickTest, public ::testing::WithParamInterface<MajorityCase> {};

TEST_P(VoteKickMajorityTest, AStrictMajorityOfTheEligiblePassesAndEnoughNoVotesEndItAtOnce) {
  const auto& c = GetParam();
  Players(c.others);
  SettleIn();
  ASSERT_TRUE(kick->CanStart(Other(0).get()));
  kick->StartVote(Other(0).get());
  harness.StepFrames(5);
  ASSERT_TRUE(kick->Voted) << "the start is the starter's vote";
  for (const auto& vote : c.votes) Cast(vote.peer, vote.yes);
  // Peer 1 is never the target here, so its record shows what a bystander hears, including that
  // nothing was sent for an open vote.
  EXPECT_EQ(ResultsOf(1), c.results);
  EXPECT_EQ(KickListHolds(0), c.results == std::vector<int>{1});
  EXPECT_EQ(kick->Active, c.results.empty());
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Votes, VoteKickMajorityTest, ::testing::ValuesIn(kMajorityCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VoteKickTest, UnfinishedVotesFailAtTheDeadlineAndCoolDown) {
  Players(2);
  EXPECT_FALSE(kick->CanStart(Other(0).get())) << "arrived less than 60 s ago";
  SettleIn();
  EXPECT_FALSE(kick->CanStart(net::NetworkClient::LocalPlayer().get()));
  kick->StartVote(Other(0).get());
  harness.StepFrames(5);
  ASSERT_TRUE(kick->Active);
  EXPECT_EQ(kick->SecondsLeft(), 30);
  EXPECT_EQ(kick->Yes, 1);
  EXPECT_EQ(kick->Eligible, 2);
  EXPECT_FALSE(kick->CanStart(Other(1).get())) << "one vote at a time";
  // Half a second beyond the 30 s deadline, with 1 yes of 2 and no further vote, so only the
  // timeout can end it.
  harness.StepSeconds(30.5f);
  EXPECT_EQ(ResultsOf(1), std::vector<int>{0});
  EXPECT_FALSE(kick->Active);
  EXPECT_FALSE(kick->CanStart(Other(0).get())) << "the starter waits 180 s";
  // Winds back only the starter's own wait; the failed target's wait is kept separately, which is
  // why another player can be voted on at once.
  kick->lastStart -= VoteKickRules::StartCooldownSeconds;
  EXPECT_FALSE(kick->CanStart(Other(0).get())) << "and so does the target";
  EXPECT_TRUE(kick->CanStart(Other(1).get()));

  // A peer's own start is accepted once; asking again within 180 s is ignored by the master.
  const int me = net::NetworkClient::LocalPlayer()->ActorNumber();
  peers[1]->peer().SendRpc(kChatView, "VoteKickStartRPC", net::RpcTarget::MasterClient, {me});
  harness.StepFrames(5);
  EXPECT_TRUE(kick->Active);
  EXPECT_TRUE(kick->IsLocalTarget());
  // This is the second vote, hence number 2. Peer 1's start is one yes, and one no out of two
  // eligible makes a majority impossible, so it fails without waiting for the deadline.
  Cast(0, false, 2);
  EXPECT_EQ(ResultsOf(1), (std::vector<int>{0, 0}));
  // With the targets' waits cleared, peer 1's own recent start is the one thing left to refuse the
  // next request.
  kick->failedAt.clear();
  peers[1]->peer().SendRpc(kChatView, "VoteKickStartRPC", net::RpcTarget::MasterClient, {Other(0)->ActorNumber()});
  harness.StepFrames(5);
  EXPECT_FALSE(kick->Active);
}

// Only the master counts: a start sent straight to a player who is not the master starts nothing.
TEST_F(VoteKickTest, AStartSentToAPlayerWhoIsNotTheMasterCountsForNothing) {
  Players(3);
  SettleIn();
  ASSERT_TRUE(game().SetMasterClient(Other(0)));
  ASSERT_TRUE(Until([&] { return !net::NetworkClient::IsMasterClient(); }));
  harness.StepFrames(5);
  const int me = net::NetworkClient::LocalPlayer()->ActorNumber();
  // Addressed to the game's actor number instead of the master, so the message does reach a
  // component that must not count.
  peers[1]->peer().SendRpcTo(kChatView, "VoteKickStartRPC", me, {Other(2)->ActorNumber()});
  harness.StepFrames(10);
  EXPECT_FALSE(kick->counting);
  // Peer 2 would have recorded a state message had the game opened a vote.
  for (const auto& call : peers[2]->calls()) EXPECT_NE(call.method, "VoteKickStateRPC") << "from " << call.sender;
}

TEST_F(VoteKickTest, TheTargetLeavingEndsTheVoteAndAMasterChangeDropsIt) {
  Players(3);
  SettleIn();
  kick->StartVote(Other(0).get());
  harness.StepFrames(5);
  ASSERT_TRUE(peers[0]->peer().LeaveRoom());
  // The departure has to travel through the room first, so the test waits for the result instead
  // of stepping a fixed number of frames.
  ASSERT_TRUE(Until([&] { return !ResultsOf(1).empty(); }));
  EXPECT_FALSE(kick->Active);
  EXPECT_EQ(ResultsOf(1), std::vector<int>{2});
  EXPECT_FALSE(KickListHolds(0));

  // Both records of the first start are reset, or the second would fall within the 180 s wait.
  kick->lastStart -= VoteKickRules::StartCooldownSeconds;
  kick->startedAt.clear();
  kick->StartVote(Other(1).get());
  harness.StepFrames(5);
  ASSERT_TRUE(kick->Active);
  const int version = kick->Version;
  ASSERT_TRUE(net::NetworkClient::SetMasterClient(Other(2)));
  ASSERT_TRUE(Until([&] { return !kick->Active; }));
  // Dropping a vote raises the version as well, so a change of master is visible even though no
  // end message is sent.
  EXPECT_GT(kick->Version, version);
  EXPECT_FALSE(kick->counting);
  // Steps past the dropped vote's deadline to show that no timer is left to report a result.
  harness.StepSeconds(31);
  EXPECT_EQ(ResultsOf(1), std::vector<int>{2}) << "no result for the dropped vote";
}

TEST_F(VoteKickTest, AKickedPlayerLeavesAndTheKickListKeepsThemOut) {
  Players(2);
  // The peers vote the game's own player out; the game is still the one counting.
  const int me = net::NetworkClient::LocalPlayer()->ActorNumber();
  peers[0]->peer().SendRpc(kChatView, "VoteKickStartRPC", net::RpcTarget::MasterClient, {me});
  harness.StepFrames(5);
  ASSERT_TRUE(kick->IsLocalTarget());
  kick->Cast(true);
  EXPECT_FALSE(kick->Voted) << "the target cannot vote";
  // Held before the deciding vote, because the game disconnects when it passes and the list is
  // still read from this room afterwards.
  auto room = game().CurrentRoom();
  // Peer 0's start and this vote make 2 yes of 2 eligible; the game, as target, is not among them.
  Cast(1, true);
  ASSERT_TRUE(Until([&] { return !net::NetworkClient::IsConnected(); }));
  EXPECT_TRUE(VoteKickRules::IsKicked(room.get(), Moderation::PlayerId::Local()));
  // The peer has its own copy of the room, which receives the list over the network, so this check
  // has to wait too.
  EXPECT_TRUE(Until([&] {
    return VoteKickRules::IsKicked(peers[0]->peer().CurrentRoom().get(), Moderation::PlayerId::Local());
  })) << "the others' room keeps the list";
}

TEST_F(VoteKickTest, StateAndEndFromAnyoneButTheMasterAreIgnored) {
  Players(2);
  const int me = net::NetworkClient::LocalPlayer()->ActorNumber();
  auto& hostile = peers[0]->peer();
  // The messages name the game as target, so if one were accepted, a vote would show as active or
  // the game would leave the room.
  hostile.SendRpc(kChatView, "VoteKickStateRPC", net::RpcTarget::All,
                  {int32_t{9}, me, int32_t{0}, int32_t{5}, int32_t{0}, int32_t{2}});
  // A count the master could have sent is still not taken from another player.
  hostile.SendRpc(kChatView, "VoteKickStateRPC", net::RpcTarget::All,
                  {int32_t{10}, me, net::NetworkClient::ServerTimestamp() + 10000, int32_t{1}, int32_t{0}, int32_t{2}});
  hostile.SendRpc(kChatView, "VoteKickEndRPC", net::RpcTarget::All, {int32_t{9}, me, uint8_t{1}});
  // No vote is running for this cast to belong to, and the start below carries a string where an
  // actor number is expected.
  hostile.SendRpc(kChatView, "VoteKickCastRPC", net::RpcTarget::MasterClient, {int32_t{0}, true});
  hostile.SendRpc(kChatView, "VoteKickStartRPC", net::RpcTarget::MasterClient, {std::string("x")});
  harness.StepFrames(10);
  EXPECT_FALSE(kick->Active);
  EXPECT_FALSE(kick->counting);
  EXPECT_TRUE(net::NetworkClient::InRoom());
  EXPECT_FALSE(VoteKickRules::IsKicked(game().CurrentRoom().get(), Moderation::PlayerId::Local()));
}

TEST_F(VoteKickTest, AMastersStateNoVoteCouldHaveIsIgnored) {
  Players(2);
  // With peer 0 as master the sender is the right one, so a refusal can only come from the values
  // themselves.
  ASSERT_TRUE(game().SetMasterClient(Other(0)));
  ASSERT_TRUE(Until([&] { return !game().IsMasterClient(); }));
  auto& master = peers[0]->peer();
  const int32_t target = peers[1]->Actor();
  const int32_t now = net::NetworkClient::ServerTimestamp();
  // The end is a server timestamp in milliseconds: 20000 is 20 s ahead, within a vote's 30 s,
  // while 1000000000 is more than eleven days.
  auto state = [&](int32_t who, int32_t end, int32_t yes, int32_t no, int32_t eligible) {
    master.SendRpc(kChatView, "VoteKickStateRPC", net::RpcTarget::All, {int32_t{1}, who, end, yes, no, eligible});
    harness.StepFrames(5);
  };
  const struct {
    const char* name;
    int32_t who, end, yes, no, eligible;
  } absurd[] = {
      {"nobody of the room", 77, now + 20000, 1, 0, 2},
      {"a deadline days away", target, now + 1000000000, 1, 0, 2},
      {"negative votes", target, now + 20000, -5, 0, 2},
      {"more votes than voters", target, now + 20000, 2, 1, 2},
      {"more voters than the room holds", target, now + 20000, 1, 0, 1000000},
  };
  for (const auto& c : absurd) {
    state(c.who, c.end, c.yes, c.no, c.eligible);
    EXPECT_FALSE(kick->Active) << c.name;
  }
  // Uses the same vote number as the refused states, which shows that they left nothing behind to
  // block a valid one.
  state(target, now + 20000, 1, 0, 2);
  EXPECT_TRUE(kick->Active);
  EXPECT_EQ(kick->TargetActor, target);
}

TEST_F(VoteKickTest, TheBannerShowsTheCensoredTargetTheTimeAndButtonsOnlyToThoseWhoMayVote) {
  // Added before the others, so this peer is index 0, P0 is 1 and P1 is 2. With the game that
  // makes four players, three of them eligible once this one is the target.
  peers.push_back(std::make_unique<net::ScriptedPeer>("<b>darn"));
  Players(2);
  SettleIn();
  auto* banner = engine::GameObject::Create("Banner")->AddComponent<Moderation::VoteKickBanner>();
  banner->panel = engine::GameObject::Create("Panel");
  banner->title = banner->panel->AddComponent<engine::Text>();
  banner->status = engine::GameObject::Create("Status")->AddComponent<engine::Text>();
  banner->buttons = engine::GameObject::Create("Buttons");
  banner->yesButton = banner->buttons->AddComponent<engine::Button>();
  // Any phrase with one placeholder will do for the title.
  banner->titleString = engine::LocalizedPhrase("Texts", "Player number");
  banner->yesString = engine::LocalizedPhrase("Texts", "Yes");
  banner->noString = engine::LocalizedPhrase("Texts", "No");
  harness.StepFrames(2);
  EXPECT_FALSE(banner->panel->activeSelf());

  // P1 starts against the first peer; the game may still vote.
  peers[2]->peer().SendRpc(kChatView, "VoteKickStartRPC", net::RpcTarget::MasterClient, {Other(0)->ActorNumber()});
  harness.StepFrames(5);
  ASSERT_TRUE(banner->panel->activeSelf());
  // The peer's name is both censored and escaped: its opening bracket is wrapped so that the tag
  // shows as text, and the listed word is masked.
  EXPECT_EQ(banner->title->text(), "Player <noparse><</noparse>b>d***");
  EXPECT_EQ(banner->status->text(), "0:30   Yes: 1   No: 0");
  EXPECT_TRUE(banner->buttons->activeSelf());
  harness.StepSeconds(2);
  EXPECT_EQ(banner->status->text(), "0:28   Yes: 1   No: 0");
  // The click casts the game's yes. Together with P1's start that is 2 of 3, a strict majority, so
  // the vote ends and the panel hides.
  banner->yesButton->onClick.Raise();
  harness.StepFrames(5);
  EXPECT_FALSE(banner->panel->activeSelf()) << "two of three yes: passed";
  EXPECT_TRUE(KickListHolds(0));
}

}  // namespace
