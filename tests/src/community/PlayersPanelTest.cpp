/*
 * Drives the in-game players panel and its report dialog against scripted peers in a room. Build()
 * wires the pause window, panel and dialog by hand while the last two are inactive, and Open()
 * switches the panel on and steps a frame. The cases then press buttons by raising onClick, step
 * frames so that calls and refreshes arrive, and read the rows, BlockList, chat, plates and
 * recorded RPCs. Peers are numbered by their place in Room(), so IdOf(0) is the first peer, and
 * the local player has row 0.
 */
#include "community/PlayersPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "community/BlockList.h"
#include "community/ChatUI.h"
#include "community/PlayerRow.h"
#include "community/ReportDialog.h"
#include "community/SentReports.h"
#include "community/VoteKick.h"
#include "CommunityTest.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkRoom.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace {

namespace net = engine::net;
using engine::GameObject;
using engine::Selectable;
using Moderation::BlockList;
using Moderation::PlayerRow;
using Moderation::ReportCounter;

GameObject* Under(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  engine::RectTransform::Ensure(go);
  return go;
}

// The text sits on a child object, where LabelOf() and the row prefab look for it.
engine::Button* Labelled(GameObject* parent, const std::string& name) {
  auto* button = Under(parent, name)->AddComponent<engine::Button>();
  Under(button->gameObject(), "Label")->AddComponent<engine::Text>();
  return button;
}

std::string LabelOf(const engine::Ref<engine::Button>& button) { return button->GetComponentInChildren<engine::Text>(true)->text(); }

// Reads the button's own switch and not its parents', so a button can count as shown inside a
// hidden window.
bool Shows(const engine::Ref<engine::Button>& button) { return button->gameObject()->activeSelf(); }

// Fills the row's fields by hand. blockLabel is the very text that Labelled() made under the block
// button, so a label change shows on the button.
const engine::Prefab kRow{"Row", [](GameObject& root) {
  auto* row = root.AddComponent<PlayerRow>();
  row->nameText = Under(&root, "Name")->AddComponent<engine::Text>();
  row->creatorLabel = Under(&root, "Creator");
  row->reportButton = Labelled(&root, "Report");
  row->blockButton = Labelled(&root, "Block");
  row->blockLabel = row->blockButton->GetComponentInChildren<engine::Text>(true);
  row->kickButton = Labelled(&root, "Kick");
}};

/// The pause window with two buttons, the players panel beside it and the report dialog,
/// whose texts are their own keys.
class PlayersPanelTest : public test::CommunityTest {
 protected:
  // The panel and the dialog are switched off before their components are added. The panel stays
  // off until Open(), when the fields set here are in place.
  void Build() {
    GameObject* pause = GameObject::Create("Pause Window");
    pauseWindow = engine::RectTransform::Ensure(pause);
    // A position other than zero lets the cases tell a moved window from one left alone.
    pauseWindow->SetAnchoredPosition({120, 40});
    resume = Labelled(pause, "Resume");
    mainMenu = Labelled(pause, "Main Menu");

    panelObject = GameObject::Create("Players");
    panelObject->SetActive(false);
    panel = panelObject->AddComponent<Moderation::PlayersPanel>();
    panel->window = Under(panelObject, "Window");
    panel->rowsParent = engine::RectTransform::Ensure(Under(panel->window.get(), "Rows"));
    // The template sits under the rows' parent but is not one of panel->rows, which stay empty
    // while the panel has nothing to list.
    panel->rowTemplate = engine::Instantiate(kRow, panel->rowsParent->transform())->GetComponent<PlayerRow>();
    panel->pauseWindow = pauseWindow;
    panel->pauseButtons = {resume, mainMenu};
    panel->blockString = {"Texts", "Block"};
    panel->unblockString = {"Texts", "Unblock"};

    GameObject* box = GameObject::Create("Report Dialog");
    box->SetActive(false);
    dialog = box->AddComponent<Moderation::ReportDialog>();
    dialog->nameText = Under(box, "Name")->AddComponent<engine::Text>();
    dialog->messageButton = Labelled(box, "Message");
    dialog->spamButton = Labelled(box, "Spam");
    dialog->nicknameButton = Labelled(box, "Nickname");
    dialog->roomButton = Labelled(box, "Room");
    dialog->blockButton = Labelled(box, "Block");
    dialog->backButton = Labelled(box, "Back");
    // Opening the dialog hides the panel's window and closing it brings the window back, so only
    // one of the two is on screen.
    dialog->hideWhileOpen = panel->window;
    dialog->messageString = {"Texts", "Message"};
    dialog->spamString = {"Texts", "Spam"};
    dialog->nicknameString = {"Texts", "Nickname"};
    dialog->roomString = {"Texts", "Room"};
    dialog->reportedString = {"Texts", "Reported"};
    dialog->blockString = {"Texts", "Block"};
    dialog->unblockString = {"Texts", "Unblock"};
    panel->dialog = dialog;
  }
  void Open() {
    Build();
    panelObject->SetActive(true);
    harness.StepFrames(1);
  }
  // Rows are reused, so panel->rows may hold hidden ones, which are left out here. A destroyed row
  // reads as null in that list and each entry is dereferenced, so call this before destroying
  // rows. The pointers last only as long as their rows.
  std::vector<PlayerRow*> Shown() const {
    std::vector<PlayerRow*> shown;
    for (const engine::Ref<PlayerRow>& row : panel->rows)
      if (row->gameObject()->activeSelf()) shown.push_back(row.get());
    return shown;
  }
  // The extra tenth of a second steps clearly past the end of the cool-down instead of landing on
  // it.
  void PassBlockCooldown() { harness.StepSeconds(BlockList::ChangeCooldown + 0.1f); }

  // Set by Build() and null before it.
  engine::RectTransform* pauseWindow = nullptr;
  engine::Button* resume = nullptr;
  engine::Button* mainMenu = nullptr;
  GameObject* panelObject = nullptr;
  Moderation::PlayersPanel* panel = nullptr;
  Moderation::ReportDialog* dialog = nullptr;
};

TEST_F(PlayersPanelTest, ListsTheRoomWithCleanedNamesThenBlockedPlayersWhoAreNotInIt) {
  net::ScriptedPeer rude("<b>Bo</b> darn");
  net::ScriptedPeer blocked("Blocked");
  Room({&rude, &blocked});
  net::NetworkClient::SetNickname("Me");
  // Names the first peer as the room's creator through their id, which is what puts the creator
  // label on row 1.
  game().CurrentRoom()->SetCustomProperties({{"cr", IdOf(0)}});
  BlockList::Block(IdOf(1), "Blocked");
  // Two changes to the block list need the cool-down between them, or the second block could be
  // refused.
  PassBlockCooldown();
  BlockList::Block(IdOf(9), "<i>Gone</i>");
  Open();

  EXPECT_TRUE(panel->window->activeSelf());
  // The pause window makes room sideways only: x goes from 120 to -330 while y stays at 40.
  EXPECT_EQ(pauseWindow->anchoredPosition(), engine::Vector2(-330, 40));
  auto rows = Shown();
  // Four rows: the local player, the two peers, and IdOf(9), who is on the block list but not in
  // the room. "Blocked" is both in the room and on the list.
  ASSERT_EQ(rows.size(), 4u) << "the blocked player in the room is listed once";
  const PlayerRow& self = *rows[0];
  EXPECT_EQ(self.DisplayName, "Me");
  EXPECT_TRUE(self.nameText->color() == engine::Color(1, 0.85f, 0.3f, 1));
  // Nobody can report, block or kick themselves.
  EXPECT_FALSE(Shows(self.reportButton) || Shows(self.blockButton) || Shows(self.kickButton));

  const PlayerRow& creator = *rows[1];
  // The bad word is masked but the tags are kept as typed. With rich text off they appear as plain
  // characters, so a name cannot format itself.
  EXPECT_EQ(creator.nameText->text(), "<b>Bo</b> d***");
  EXPECT_FALSE(creator.nameText->richText());
  EXPECT_TRUE(creator.nameText->color() == engine::Color::white());
  EXPECT_TRUE(creator.creatorLabel->activeSelf());
  EXPECT_FALSE(rows[2]->creatorLabel->activeSelf());
  EXPECT_TRUE(Shows(creator.reportButton) && Shows(creator.blockButton) && Shows(creator.kickButton));
  EXPECT_EQ(creator.blockLabel->text(), "Block");
  EXPECT_EQ(rows[2]->blockLabel->text(), "Unblock");

  const PlayerRow& gone = *rows[3];
  // Someone outside the room has no network player, only the id and name kept in the block list,
  // so unblocking is all the row offers.
  EXPECT_EQ(gone.Player, nullptr);
  EXPECT_EQ(gone.Id, IdOf(9));
  EXPECT_EQ(gone.nameText->text(), "<i>Gone</i>");
  EXPECT_FALSE(Shows(gone.reportButton) || Shows(gone.kickButton));
  EXPECT_EQ(gone.blockLabel->text(), "Unblock");

  // One who leaves moves to the blocked part, in block-list order; renames show at once.
  ASSERT_TRUE(blocked.peer().LeaveRoom());
  // Two are left: the local player and "rude".
  ASSERT_TRUE(Until([&] { return game().CurrentRoom()->PlayerCount() == 2; }));
  rude.peer().SetNickname("Nice");
  harness.StepFrames(5);
  rows = Shown();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1]->DisplayName, "Nice");
  EXPECT_EQ(rows[2]->Player, nullptr);
  // IdOf(1) was blocked before IdOf(9), so it comes first among the blocked rows.
  EXPECT_EQ(rows[2]->Id, IdOf(1));
  EXPECT_EQ(rows[3]->Id, IdOf(9));
  EXPECT_EQ(panel->rows.size(), 4u) << "rows are reused";
}

TEST_F(PlayersPanelTest, OfflineTheWindowIsHiddenAndThePauseWindowKeepsItsPlace) {
  struct Case {
    const char* name;
    bool offlineRoom;
  };
  for (const Case& c : {Case{"not in a room", false}, Case{"offline mode", true}}) {
    // Each case starts over, so the second does not inherit the first one's panel or connection.
    Restart();
    if (c.offlineRoom) {
      net::NetworkClient::SetOfflineMode(true);
      // Here the client is in a room, yet offline mode alone must keep the panel hidden.
      ASSERT_TRUE(net::NetworkClient::CreateRoom("Solo", {}));
      harness.StepFrames(2);
    }
    Open();
    EXPECT_FALSE(panel->window->activeSelf()) << c.name;
    EXPECT_EQ(pauseWindow->anchoredPosition().x, 120) << c.name;
    EXPECT_TRUE(panel->rows.empty()) << c.name;
  }
}

TEST_F(PlayersPanelTest, TheGridLinksTheRowsButtonsAndThePauseButtons) {
  net::ScriptedPeer first("First");
  net::ScriptedPeer second("Second");
  Room({&first, &second});
  BlockList::Block(IdOf(9), "Gone");
  Open();
  auto rows = Shown();
  ASSERT_EQ(rows.size(), 4u);
  ASSERT_EQ(panel->lines.size(), 3u) << "the own row has no buttons";
  const PlayerRow& a = *rows[1];
  const PlayerRow& b = *rows[2];
  const PlayerRow& gone = *rows[3];
  // The order has to match the to[] array below, which is indexed by these values.
  enum Dir { Left, Right, Up, Down };
  struct Case {
    engine::Ref<Selectable> from;
    Dir dir;
    engine::Ref<Selectable> to;
  };
  // A room row runs report, block, kick, while the blocked outsider's row has only its block
  // button. Moving down from any column of the row above therefore lands on that one button, and
  // moving up from it leads to the block button above. Left from the first button of a row leads
  // to the pause window, and both pause buttons lead right to the first room row. A null target is
  // an edge of the grid.
  const Case cases[] = {
      {a.reportButton, Left, resume},     {a.reportButton, Right, a.blockButton}, {a.kickButton, Right, nullptr},
      {a.kickButton, Left, a.blockButton}, {a.blockButton, Up, nullptr},         {a.blockButton, Down, b.blockButton},
      {b.reportButton, Down, gone.blockButton}, {b.kickButton, Down, gone.blockButton},
      {gone.blockButton, Up, b.blockButton},    {gone.blockButton, Left, resume}, {gone.blockButton, Down, nullptr},
      {resume, Right, a.reportButton},      {mainMenu, Right, a.reportButton},
  };
  for (const auto& c : cases) {
    const engine::Navigation& nav = c.from->navigation();
    const Selectable* to[] = {nav.selectOnLeft.get(), nav.selectOnRight.get(), nav.selectOnUp.get(),
                              nav.selectOnDown.get()};
    EXPECT_EQ(to[c.dir], c.to.get()) << c.from->gameObject()->name() << " " << c.dir;
    // The explicit mode is checked on the row buttons only, not on the two pause buttons.
    if (c.from != resume && c.from != mainMenu) {
      EXPECT_EQ(nav.mode, engine::Navigation::Mode::Explicit);
    }
  }

  // A hidden pause button is no way back; with no room rows the pause buttons lead nowhere.
  resume->gameObject()->SetActive(false);
  // Link() takes the number of rows to use. With 1 only the own row is left, which has no buttons
  // and so gives no line.
  panel->Link(1);
  EXPECT_TRUE(panel->lines.empty());
  EXPECT_EQ(mainMenu->navigation().selectOnRight.get(), nullptr);
  panel->Link(2);
  // The second row brings back the first peer's line, and with "Resume" hidden its way left is
  // "Main Menu".
  EXPECT_EQ(a.reportButton->navigation().selectOnLeft.get(), mainMenu);
}

// Parts of the panel destroyed while it is open read as none: the panel steps over them.
TEST_F(PlayersPanelTest, DestroyedButtonsAndRowsAreLeftOutOfTheGrid) {
  net::ScriptedPeer first("First");
  net::ScriptedPeer second("Second");
  Room({&first, &second});
  Open();
  auto rows = Shown();
  ASSERT_EQ(rows.size(), 3u);
  PlayerRow& a = *rows[1];
  // Destroy() does not act at once, unlike DestroyImmediate(), so frames are stepped before the
  // references are read. The 1.5 seconds also take the panel through a kick refresh that meets the
  // missing button and row.
  engine::Object::Destroy(a.kickButton->gameObject());
  engine::Object::Destroy(rows[2]->gameObject());
  harness.StepSeconds(1.5f);  // the kick buttons refresh every second
  EXPECT_EQ(a.kickButton, nullptr);
  EXPECT_EQ(panel->rows[2], nullptr);
  panel->Link(3);
  // Of three rows the own one has no buttons and the last is gone, which leaves one line. Its
  // block button is now the last in the row and has nothing below.
  ASSERT_EQ(panel->lines.size(), 1u) << "the destroyed row has no line";
  EXPECT_EQ(a.blockButton->navigation().selectOnRight.get(), nullptr);
  EXPECT_EQ(a.blockButton->navigation().selectOnDown.get(), nullptr);
}

TEST_F(PlayersPanelTest, AReportSentThroughTheDialogReachesThePlayerAndCountsOnlyWhenTheyDidIt) {
  net::ScriptedPeer peer("<u>Peer</u>");
  net::ScriptedPeer second("Second");
  net::ScriptedPeer third("Third");
  Room({&peer, &second, &third});
  MakeChat();
  Open();
  const PlayerRow& row = *Shown()[1];
  row.reportButton->onClick.Raise();
  ASSERT_TRUE(dialog->gameObject()->activeSelf());
  EXPECT_FALSE(panel->window->activeSelf()) << "hidden while the dialog is open";
  EXPECT_EQ(dialog->nameText->text(), "<u>Peer</u>");
  EXPECT_FALSE(dialog->nameText->richText());
  EXPECT_FALSE(Shows(dialog->spamButton)) << "the peer wrote nothing";
  EXPECT_FALSE(Shows(dialog->roomButton)) << "not the room's creator";
  // The list holds only the visible buttons in their order, so with spam hidden the nickname
  // button's way up leads straight to the message button.
  EXPECT_EQ(dialog->shown, (std::vector<engine::Ref<engine::Button>>{dialog->messageButton, dialog->nicknameButton,
                                                                      dialog->blockButton, dialog->backButton}));
  EXPECT_EQ(dialog->nicknameButton->navigation().selectOnUp.get(), dialog->messageButton.get());
  EXPECT_EQ(dialog->nicknameButton->navigation().selectOnDown.get(), dialog->blockButton.get());

  dialog->messageButton->onClick.Raise();
  EXPECT_FALSE(dialog->gameObject()->activeSelf());
  EXPECT_TRUE(panel->window->activeSelf());
  harness.StepFrames(5);
  // Exactly one call must reach the peer. Its arguments are sent back to this client further down,
  // so the receiving side judges what the sending side really produces.
  const auto sent = CallsOf(peer, "ReportRPC");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].args, (net::NetworkArgs{uint8_t{0}, std::string()}));

  // Spam counts as chat too, so both buttons now show the report as made.
  peer.peer().SendRpc(kChatView, "SendRPC", net::RpcTarget::All, {std::string("hi")});
  harness.StepFrames(5);
  row.reportButton->onClick.Raise();
  ASSERT_TRUE(Shows(dialog->spamButton));
  // Each label keeps its own text and gains a smaller second line, so the comparison starts at the
  // line break.
  for (const engine::Ref<engine::Button>& button : {dialog->messageButton, dialog->spamButton}) {
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(LabelOf(button).substr(LabelOf(button).find('\n')), "\n<size=60%>Reported</size>");
  }
  // Nickname reports are counted apart from chat, so a chat report leaves this button usable.
  EXPECT_TRUE(dialog->nicknameButton->interactable());

  // The call as it arrived, judged by a reported client: it counts only once that player wrote.
  const int me = net::NetworkClient::LocalPlayer()->ActorNumber();
  // The local player has written nothing yet, so the report from "Second" must not count. "Third"
  // sends the same call after "hello" and is counted.
  second.peer().SendRpcTo(kChatView, "ReportRPC", me, sent[0].args);
  harness.StepFrames(5);
  EXPECT_FALSE(Counted(IdOf(1)));
  ASSERT_TRUE(Moderation::ChatManager::Instance->Send("hello"));
  third.peer().SendRpcTo(kChatView, "ReportRPC", me, sent[0].args);
  harness.StepFrames(5);
  EXPECT_TRUE(Counted(IdOf(2)));

  // The reported player leaving closes the dialog.
  ASSERT_TRUE(peer.peer().LeaveRoom());
  // The dialog closes by itself; nothing presses Back.
  ASSERT_TRUE(Until([&] { return !dialog->gameObject()->activeSelf(); }));
  EXPECT_EQ(dialog->player, nullptr);
  EXPECT_TRUE(panel->window->activeSelf());
}

TEST_F(PlayersPanelTest, BlockingFromARowHidesThePlayersPlateAndChatUntilUnblocked) {
  net::ScriptedPeer peer("Peer");
  Room({&peer});
  MainCamera({0, 0, 0});
  auto* chat = MakeChat();
  auto* ui = GameObject::Create("Chat panel")->AddComponent<Moderation::ChatUI>();
  ui->allText = ui->gameObject()->AddComponent<engine::Text>();
  Kinemo_NetplayNickname* plate = PlateCarOf(peer);
  ASSERT_TRUE(plate && plate->nicknameText);
  peer.peer().SendRpc(kChatView, "SendRPC", net::RpcTarget::All, {std::string("hello there")});
  Open();
  harness.StepFrames(5);
  ASSERT_EQ(chat->chatUI, ui);
  // The message and the plate must be visible first, otherwise their absence after the block would
  // prove nothing.
  ASSERT_NE(ui->allText->text().find("hello there"), std::string::npos);
  ASSERT_GT(PlateAlpha(*plate), 0);

  const PlayerRow& row = *Shown()[1];
  row.blockButton->onClick.Raise();
  harness.StepFrames(1);
  EXPECT_TRUE(BlockList::IsBlocked(IdOf(0)));
  // The entry keeps the name along with the id, so the row can still be labelled once the player
  // has left.
  EXPECT_EQ(BlockList::Entries()[0].name, "Peer");
  EXPECT_EQ(ui->allText->text().find("hello there"), std::string::npos);
  EXPECT_EQ(PlateAlpha(*plate), 0);
  // The row is fetched again after each change, because the panel may fill its rows anew.
  EXPECT_EQ(Shown()[1]->blockLabel->text(), "Unblock");
  EXPECT_FALSE(Shown()[1]->blockButton->interactable()) << "during the cool-down";
  PassBlockCooldown();
  EXPECT_TRUE(Shown()[1]->blockButton->interactable()) << "re-enabled by the per-frame check";

  Shown()[1]->blockButton->onClick.Raise();
  harness.StepFrames(1);
  EXPECT_FALSE(BlockList::IsBlocked(IdOf(0)));
  // The old message returns, so blocking only hides a player's chat and does not delete it.
  EXPECT_NE(ui->allText->text().find("hello there"), std::string::npos);
  EXPECT_GT(PlateAlpha(*plate), 0);
}

TEST_F(PlayersPanelTest, KickButtonsFollowTheVoteKickRules) {
  net::ScriptedPeer first("First");
  net::ScriptedPeer second("Second");
  Room({&first, &second});
  GameObject* votes = GameObject::Create("Votes");
  votes->SetActive(false);
  // The view id is set while the object is inactive, and one above the chat's keeps the two views'
  // calls apart.
  votes->AddComponent<net::NetworkView>()->viewId = kChatView + 1;
  auto* kick = votes->AddComponent<Moderation::VoteKick>();
  votes->SetActive(true);
  Open();
  const PlayerRow& row = *Shown()[1];
  EXPECT_FALSE(row.kickButton->interactable()) << "too soon after entering";
  // Long enough for the wait after entering the room to pass. The button then changes without the
  // panel being reopened.
  harness.StepSeconds(61);
  ASSERT_TRUE(row.kickButton->interactable()) << "refreshed every second";
  row.kickButton->onClick.Raise();
  harness.StepFrames(5);
  EXPECT_TRUE(kick->Active);
  EXPECT_EQ(kick->TargetActor, row.Player->ActorNumber());
  EXPECT_FALSE(row.kickButton->interactable()) << "a vote runs";
}

TEST_F(PlayersPanelTest, AHostilePeersNameAndIdChangeNothingTheyShouldNot) {
  // Markup plus ten thousand letters: the row has to cut the name short.
  net::ScriptedPeer hostile("<size=500>" + std::string(10000, 'w'));
  Room({&hostile});
  // The id is far over the 64 units PlayerId::Of() accepts, so the row ends up with no id at all.
  hostile.peer().SetPlayerProperties(*hostile.peer().LocalPlayer(),
                                     {{std::string(Moderation::PlayerId::PropertyKey), std::string(5000, 'f')}});
  harness.StepFrames(5);
  MakeChat();
  Open();
  const PlayerRow& row = *Shown()[1];
  // Ten characters of tag and four letters remain, and the tag is shown as text.
  EXPECT_EQ(row.nameText->text(), "<size=500>wwww");
  EXPECT_FALSE(row.Id);
  EXPECT_FALSE(row.reportButton->interactable());
  EXPECT_FALSE(row.blockButton->interactable());
  // The click is raised directly although the button is disabled, so the handler itself has to
  // refuse a player without an id.
  row.blockButton->onClick.Raise();
  EXPECT_TRUE(BlockList::Entries().empty());

  row.reportButton->onClick.Raise();
  EXPECT_FALSE(dialog->messageButton->interactable());
  EXPECT_FALSE(dialog->blockButton->interactable());
  // Calls the report past its disabled button for the same reason: the check has to hold in the
  // dialog too.
  dialog->Report(Moderation::ReportReason::OffensiveNickname);
  harness.StepFrames(5);
  EXPECT_TRUE(CallsOf(hostile, "ReportRPC").empty()) << "no id, no report";
}

}  // namespace
