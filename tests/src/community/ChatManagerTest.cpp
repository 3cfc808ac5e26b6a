/*
 * Runs the room chat end to end: the game hosts a room, scripted peers call SendRPC and ReportRPC
 * on the chat's view, and the cases read the log, the panel and the calls that came back to the
 * peers. Each case opens the room before it creates the chat, and steps frames after a remote call
 * so that it can arrive. Reports, penalties and blocks live in static stores beside the chat, so a
 * case may set them up directly.
 */
#include "community/ChatManager.h"

#include <gtest/gtest.h>

#include <string>

#include "community/BlockList.h"
#include "community/Nickname.h"
#include "community/OwnRoom.h"
#include "community/ChatUI.h"
#include "community/ReceivedReports.h"
#include "community/SentReports.h"
#include "CommunityTest.h"
#include "engine/net/NetworkClient.h"
#include "engine/ui/InputField.h"

namespace {

namespace net = engine::net;
using Moderation::BlockList;
using Moderation::ChatManager;
using Moderation::ReceivedReports;
using Moderation::ReportCounter;
using Moderation::ReportReason;

class ChatManagerTest : public test::CommunityTest {
 protected:
  // Sends the arguments as given, so a case can also pass wrong types or none. The five frames
  // give the call time to arrive.
  void Say(net::ScriptedPeer& peer, const net::NetworkArgs& args) {
    peer.peer().SendRpc(kChatView, "SendRPC", net::RpcTarget::All, args);
    harness.StepFrames(5);
  }
  // Goes to the game's own player alone, found by actor number, which makes the game the reported
  // side and the peer the reporter.
  void ReportMe(net::ScriptedPeer& peer, const net::NetworkArgs& args) {
    peer.peer().SendRpcTo(kChatView, "ReportRPC", net::NetworkClient::LocalPlayer()->ActorNumber(), args);
    harness.StepFrames(5);
  }
  // Three different reporters, each in a visit of its own, bring on the penalty. The reports go
  // straight into the store, so the chat is not told by this helper.
  static void PenalizeChat() {
    for (const char* reporter : {"r1", "r2", "r3"})
      ReceivedReports::Receive(ReportCounter::Chat, reporter, std::string("visit ") + reporter, {});
    ASSERT_TRUE(ReceivedReports::IsPenalized(ReportCounter::Chat));
  }
};

TEST_F(ChatManagerTest, LinesArriveCleanedCensoredAndEscapedOnEveryClient) {
  net::ScriptedPeer peer("<b>Bo</b>");
  Room({&peer});
  auto* chat = MakeChat();

  Say(peer, {std::string("  darn\t<i>it  ")});
  ASSERT_EQ(chat->lines.size(), 1u);
  EXPECT_EQ(chat->lines[0].playerId, IdOf(0));
  // The ends are trimmed, the tab becomes a space, "darn" is censored by the fixture's rule, and
  // each "<" is wrapped in noparse so that neither the name nor the message can open a tag.
  EXPECT_EQ(chat->lines[0].text,
            "- <b><uppercase><noparse><</noparse>b>Bo<noparse><</noparse>/b></uppercase></b>: d*** "
            "<noparse><</noparse>i>it");
  EXPECT_TRUE(chat->HasWritten(net::NetworkClient::PlayerListOthers()[0].get()));

  // Our own send is cleaned and cut before it leaves, and comes back to us too.
  ASSERT_TRUE(chat->Send("  " + std::string(200, 'x')));
  harness.StepFrames(5);
  const auto mine = CallsOf(peer, "SendRPC");
  ASSERT_EQ(mine.size(), 1u);
  // The two leading spaces go before the cut to 120; cutting first would leave only 118 letters.
  EXPECT_EQ(std::get<std::string>(mine[0].args[0]), std::string(120, 'x'));
  EXPECT_EQ(chat->lines.size(), 2u);
  EXPECT_FALSE(chat->HasWritten(nullptr));
}

TEST_F(ChatManagerTest, SendsAreLimitedToOnePerSecondAndStopDuringAChatPenalty) {
  net::ScriptedPeer peer("Peer");
  Room({&peer});
  auto* chat = MakeChat();
  EXPECT_FALSE(chat->Send(" \t ")) << "blank";
  // Accepted right after the blank one, so a refused send does not start the one-second wait.
  EXPECT_TRUE(chat->Send("one"));
  EXPECT_FALSE(chat->Send("two")) << "too soon";
  harness.StepSeconds(1.05f);
  EXPECT_TRUE(chat->Send("two"));
  EXPECT_TRUE(chat->DidIt(ReportReason::OffensiveMessage, ""));
  // Two different messages meet neither spam rule, while a single sent message is enough for the
  // offensive-message reason above.
  EXPECT_FALSE(chat->DidIt(ReportReason::ChatSpam, ""));

  auto* ui = engine::GameObject::Create("Chat panel")->AddComponent<Moderation::ChatUI>();
  ui->input = engine::GameObject::Create("Input")->AddComponent<engine::InputField>();
  ui->placeholder = ui->input->gameObject()->AddComponent<engine::Text>();
  ui->placeholder->SetText("Say something");
  ui->ChatOffText = engine::LocalizedPhrase("Texts", "Chat off until {0}");
  harness.StepFrames(2);
  PenalizeChat();
  // PenalizeChat only fills the store, so the chat has to be told of the penalty here.
  chat->OnPenaltyStarted(ReportCounter::Chat);
  // Outlasts the send interval, so the refusal below is due to the penalty and not to the
  // one-per-second limit.
  harness.StepSeconds(1.05f);
  EXPECT_TRUE(ChatManager::ChatMuted());
  EXPECT_FALSE(ui->input->interactable());
  EXPECT_EQ(ui->mutedUntil, ReceivedReports::PenaltyEnd(ReportCounter::Chat));
  EXPECT_NE(ui->placeholder->text(), "Say something");
  ui->input->SetText("three");
  ui->Send();
  EXPECT_EQ(ui->input->text(), "three") << "the text stays when refused";
  harness.StepFrames(5);
  // Only "one" and the accepted "two" ever reached the peer.
  EXPECT_EQ(CallsOf(peer, "SendRPC").size(), 2u);
}

TEST_F(ChatManagerTest, SpamIsFiveWithinThirtySecondsOrThreeEqual) {
  struct Case {
    const char* name;
    std::vector<std::string> messages;
    float gap;
    bool spam;
  };
  // At 1.1 s apart the fifth message comes 4.4 s after the first. At 8 s apart it comes after 32
  // s, so no 30-second span holds five. The equal ones span 40 s and still count, so that rule is
  // not bound to the 30 seconds. Every gap is longer than the send interval, or Send would refuse.
  const Case cases[] = {
      {"five quick ones", {"a", "b", "c", "d", "e"}, 1.1f, true},
      {"five spread out", {"a", "b", "c", "d", "e"}, 8.0f, false},
      {"three equal ignoring case", {"Hey", "hey", "HEY"}, 20.0f, true},
  };
  net::ScriptedPeer peer("Peer");
  Room({&peer});
  for (const auto& c : cases) {
    // Each case gets its own chat, destroyed before the next, so messages of one case do not count
    // in another.
    auto* chat = MakeChat();
    for (const auto& message : c.messages) {
      EXPECT_TRUE(chat->Send(message)) << c.name;
      harness.StepSeconds(c.gap);
    }
    EXPECT_EQ(chat->DidIt(ReportReason::ChatSpam, ""), c.spam) << c.name;
    engine::Object::Destroy(chat->gameObject());
    harness.StepFrames(1);
  }
}

TEST_F(ChatManagerTest, TheLogKeepsFiftyLinesAndHidesBlockedPlayers) {
  net::ScriptedPeer peer("Peer");
  net::ScriptedPeer other("Other");
  Room({&peer, &other});
  auto* chat = MakeChat();
  auto* ui = engine::GameObject::Create("Chat panel")->AddComponent<Moderation::ChatUI>();
  ui->allText = ui->gameObject()->AddComponent<engine::Text>();
  harness.StepFrames(2);
  // The panel and the chat find each other within these two frames; the test never links them.
  ASSERT_EQ(chat->chatUI, ui);

  Say(peer, {std::string("blocked words")});
  Say(other, {std::string("still here")});
  EXPECT_NE(ui->allText->text().find("blocked words"), std::string::npos);
  BlockList::Block(IdOf(0), "Peer");
  // No frame is stepped after Block, so the panel text must be rebuilt during the call itself.
  EXPECT_EQ(ui->allText->text().find("blocked words"), std::string::npos) << "hidden at once";
  EXPECT_NE(ui->allText->text().find("still here"), std::string::npos);
  // Waits out the block list's cool-down, without which Unblock would be ignored.
  harness.StepSeconds(3.1f);
  BlockList::Unblock(IdOf(0));
  // Blocking hides lines without deleting them, so they return once the player is unblocked.
  EXPECT_NE(ui->allText->text().find("blocked words"), std::string::npos);

  for (int i = 0; i < 60; ++i) chat->Receive("line " + std::to_string(i));
  ASSERT_EQ(chat->lines.size(), 50u);
  EXPECT_EQ(chat->lines.front().text, "line 10");
}

TEST_F(ChatManagerTest, JoinAndLeaveLinesAnnounceALeaverOnceUntilTheyComeBack) {
  net::ScriptedPeer peer("Peer");
  Room({&peer});
  auto* chat = MakeChat();
  net::ScriptedPeer guest("<color=red>G");
  Connect(guest);
  // One visit of the guest. Waiting for the count to reach 3 and then 2 makes sure the game has
  // seen the join before the guest leaves.
  auto cycle = [&] {
    ASSERT_TRUE(guest.peer().JoinRoom("R"));
    ASSERT_TRUE(Until([&] { return game().CurrentRoom()->PlayerCount() == 3; }));
    ASSERT_TRUE(guest.peer().LeaveRoom());
    ASSERT_TRUE(Until([&] { return game().CurrentRoom()->PlayerCount() == 2; }));
  };
  cycle();
  const std::string name = "<noparse><</noparse>color=red>G";
  ASSERT_EQ(chat->lines.size(), 2u);
  // Yellow marks a join and red a departure. The "<" of the nickname is escaped, so its own color
  // tag has no effect.
  EXPECT_EQ(chat->lines[0].text, "<color=\"yellow\">" + name + " .</color>");
  EXPECT_EQ(chat->lines[1].text, "<color=\"red\">" + name + " .</color>");
  // Dropping out again without a join line in between is not announced twice.
  chat->OnPlayerLeftRoom(net::NetworkClient::PlayerListOthers()[0]);
  chat->OnPlayerLeftRoom(net::NetworkClient::PlayerListOthers()[0]);
  // The guest is gone, so index 0 is Peer: the first call adds the third line and the second call
  // adds none.
  EXPECT_EQ(chat->lines.size(), 3u);
  cycle();
  // The guest's join line makes a later departure news again, so this cycle adds both of its
  // lines: 3 + 2 = 5.
  EXPECT_EQ(chat->lines.size(), 5u) << "left, came back, left again";
}

TEST_F(ChatManagerTest, ReportsReachTheReportedPlayerAndCountOnlyWhenTheyDidIt) {
  net::ScriptedPeer peer("Peer");
  Room({&peer});
  auto* chat = MakeChat();
  const auto reported = net::NetworkClient::PlayerListOthers()[0];
  chat->Report(reported, ReportReason::OffensiveNickname);
  chat->Report(reported, ReportReason::OffensiveMessage);
  chat->Report(reported, ReportReason::ChatSpam);
  chat->Report(reported, ReportReason::OffensiveNickname);
  harness.StepFrames(5);
  const auto calls = CallsOf(peer, "ReportRPC");
  ASSERT_EQ(calls.size(), 2u) << "spam counts as chat, already reported";
  // The arguments are the reason as one byte and the subject. A nickname report carries the name
  // it is about, a message report an empty string.
  EXPECT_EQ(calls[0].args, (net::NetworkArgs{uint8_t{2}, std::string("Peer")}));
  EXPECT_EQ(calls[1].args, (net::NetworkArgs{uint8_t{0}, std::string()}));
  EXPECT_TRUE(Moderation::SentReports::HasReported(IdOf(0), ReportCounter::Nickname));
  EXPECT_EQ(chat->lines.size(), 2u) << "a report-sent line per report";

  // On the reported side: our own player has written nothing yet, so the report is dropped.
  ReportMe(peer, {uint8_t{0}, std::string()});
  EXPECT_FALSE(Counted(IdOf(0)));
  // The probe inside Counted is itself a report from that id, so the accepted case needs a
  // reporter not used before.
  net::ScriptedPeer second("Second");
  Connect(second);
  ASSERT_TRUE(second.peer().JoinRoom("R"));
  ASSERT_TRUE(Until([&] { return second.peer().InRoom(); }));
  // Room gave ids only to the peers passed to it, so this late one has to publish its own.
  second.peer().SetPlayerProperties(*second.peer().LocalPlayer(),
                                    {{std::string(Moderation::PlayerId::PropertyKey), IdOf(5)}});
  harness.StepFrames(5);
  // Now the game's player has written something, which is what a report for an offensive message
  // is checked against.
  ASSERT_TRUE(chat->Send("hello"));
  ReportMe(second, {uint8_t{0}, std::string()});
  EXPECT_TRUE(Counted(IdOf(5)));
}

TEST_F(ChatManagerTest, NicknameAndRoomReportsMustMatchWhatIsCurrent) {
  net::ScriptedPeer peer("Peer");
  Room({&peer});
  auto* chat = MakeChat();
  net::NetworkClient::SetNickname("Me");
  Moderation::OwnRoom::SetCreatedName("R");
  struct Case {
    ReportReason reason;
    const char* subject;
    bool did;
  };
  // The subject must equal the current nickname or the name of the room this player created. An
  // old name, another room or an empty subject does not count.
  const Case cases[] = {
      {ReportReason::OffensiveNickname, "Me", true},        {ReportReason::OffensiveNickname, "Old name", false},
      {ReportReason::OffensiveNickname, "", false},         {ReportReason::OffensiveRoomName, "R", true},
      {ReportReason::OffensiveRoomName, "Other room", false}, {ReportReason::OffensiveRoomName, "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(chat->DidIt(c.reason, c.subject), c.did) << int(c.reason) << " " << c.subject;
  Moderation::OwnRoom::SetCreatedName("Another");
  EXPECT_FALSE(chat->DidIt(ReportReason::OffensiveRoomName, "R")) << "a room this player did not create";
  net::NetworkClient::SetNickname(Moderation::Nickname::Placeholder());
  // The subject equals the current nickname, yet the placeholder is not a name the player chose,
  // so it cannot be held against them.
  EXPECT_FALSE(chat->DidIt(ReportReason::OffensiveNickname, Moderation::Nickname::Placeholder()));
}

TEST_F(ChatManagerTest, AHostilePeerChangesNothingItShouldNot) {
  net::ScriptedPeer peer("Peer");
  Room({&peer});
  auto* chat = MakeChat();
  Say(peer, {std::string(10000, 'w')});
  ASSERT_EQ(chat->lines.size(), 1u);
  // The receiving side cuts to 120 letters as well, since a peer need not have gone through Send.
  EXPECT_NE(chat->lines[0].text.find(": " + std::string(120, 'w')), std::string::npos);
  EXPECT_EQ(chat->lines[0].text.find(std::string(121, 'w')), std::string::npos);
  Say(peer, {int32_t{5}});
  Say(peer, {});
  Say(peer, {std::string("\x01\x02   ")});
  EXPECT_EQ(chat->lines.size(), 1u) << "wrong types and empty lines are dropped";

  // With a line written, a well-formed message report would count, so the ones below fail by their
  // form: reason 9, a reason of the wrong integer type, a missing subject, and a subject that is
  // not the nickname.
  ASSERT_TRUE(chat->Send("hello"));
  for (const auto& args : std::vector<net::NetworkArgs>{{uint8_t{9}, std::string()},
                                                         {int32_t{0}, std::string()},
                                                         {uint8_t{0}},
                                                         {uint8_t{2}, std::string(10000, 'n')}})
    ReportMe(peer, args);
  // Asked once after all four, because the probe would itself register this reporter.
  EXPECT_FALSE(Counted(IdOf(0)));

  // A reporter without an id cannot give strikes.
  peer.peer().SetPlayerProperties(*peer.peer().LocalPlayer(),
                                  {{std::string(Moderation::PlayerId::PropertyKey), std::string(100, 'z')}});
  harness.StepFrames(5);
  ReportMe(peer, {uint8_t{0}, std::string()});
  EXPECT_FALSE(Counted(std::string(100, 'z')));
  // The Counted probes add at most two reports, short of the three a penalty takes.
  EXPECT_FALSE(ReceivedReports::IsPenalized(ReportCounter::Chat));
}

TEST_F(ChatManagerTest, AFloodFromOnePlayerShowsAFewLinesAndPushesNobodyOut) {
  net::ScriptedPeer flooder("Flooder"), other("Other");
  Room({&flooder, &other});
  auto* chat = MakeChat();
  // Written before the flood, so it is the oldest line and would be the first to go if the flood
  // filled the 50-line log.
  Say(other, {std::string("still here")});
  for (int i = 0; i < 300; ++i)
    flooder.peer().SendRpc(kChatView, "SendRPC", net::RpcTarget::All, {"flood " + std::to_string(i)});
  harness.StepFrames(5);
  int flood = 0;
  // The search is case-sensitive and includes the space, so the name "Flooder" in front of each
  // line does not match.
  for (const auto& line : chat->lines) flood += line.text.find("flood ") != std::string::npos;
  EXPECT_LE(flood, 3);
  EXPECT_NE(chat->Log().find("still here"), std::string::npos);

  // An honest pace is never cut.
  for (int i = 0; i < 5; ++i) {
    // One send interval is enough for the flood limit to let the same player through again,
    // starting with the first calm line.
    harness.StepSeconds(ChatManager::MinSendInterval);
    Say(flooder, {"calm " + std::to_string(i)});
    EXPECT_NE(chat->lines.back().text.find("calm " + std::to_string(i)), std::string::npos);
  }
}

}  // namespace
