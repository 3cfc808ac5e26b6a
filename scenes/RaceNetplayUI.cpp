/*
 * Builds the online additions to the race interface: the room's chat and vote-kick, their HUD
 * panels, the name labels and the players panel in the pause menu. BuildRaceNetplayHud and
 * BuildRaceNetplayPause are the two entries and work on separate trees, one under the HUD and one
 * under the paused object. Widgets are created under inactive parents, wired through public fields
 * and then switched on. Many buttons get an empty action here because the component that receives
 * them attaches the real one.
 */
#include "RaceNetplayUI.h"

#include <memory>
#include <string>

#include "MenuWidgets.h"
#include "community/ChatManager.h"
#include "community/ChatUI.h"
#include "community/PlayerRow.h"
#include "community/PlayersPanel.h"
#include "community/ReportDialog.h"
#include "community/VoteKick.h"
#include "community/VoteKickBanner.h"
#include "engine/core/Prefab.h"
#include "engine/net/NetworkView.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "race/LN_UI_GameplayNetplay.h"
#include "race/LN_UI_PlayerNameTag.h"

using engine::GameObject;
using engine::LocalizedPhrase;
using MenuWidgets::Child;
using MenuWidgets::Label;
using MenuWidgets::Press;

namespace {

// The scene view of the chat and the vote-kick; scene views stay below 1000.
constexpr int kRoomCommunityViewId = 30;

LocalizedPhrase Texts(const char* key) { return {"Texts", key}; }

// Gives an inactive object to fill; the caller switches it on when the wiring is done, or leaves
// it off, as with the report dialog.
GameObject* Hidden(const std::string& name, GameObject* parent) {
  GameObject* go = Child(name, parent);
  go->SetActive(false);
  return go;
}

// Chat and vote-kick share one object and so one network view, whose id is set before the object
// wakes. The object has no parent, so hiding the HUD leaves both running.
void BuildCommunity() {
  GameObject* root = GameObject::Create("Room Community");
  root->SetActive(false);
  root->AddComponent<engine::net::NetworkView>()->viewId = kRoomCommunityViewId;
  auto* chat = root->AddComponent<Moderation::ChatManager>();
  chat->JoinedText = Texts("Chat joined");
  chat->LeftText = Texts("Chat left");
  chat->ReportSentText = Texts("Report sent");
  auto* kick = root->AddComponent<Moderation::VoteKick>();
  kick->FailedText = Texts("Vote kick failed");
  kick->PassedText = Texts("Vote kick passed");
  root->SetActive(true);
}

void BuildChat(GameObject* parent) {
  GameObject* go = Hidden("Chat", parent);
  auto* ui = go->AddComponent<Moderation::ChatUI>();
  GameObject* content = Child("Content", Child("Log", go));
  ui->content = engine::RectTransform::Ensure(content);
  ui->allText = Label("Lines", content);
  GameObject* inputs = Child("Inputs", go);
  ui->inputs = inputs;
  ui->input = Child("Input", inputs)->AddComponent<engine::InputField>();
  ui->placeholder = Label("Placeholder", ui->input->gameObject(), "...");
  Press("Send", inputs, MenuWidgets::Calls(ui, &Moderation::ChatUI::Send));
  // This button hangs on the panel and not under Inputs, so it can still be pressed while Inputs
  // is hidden.
  Press("Chat", go, MenuWidgets::Calls(ui, &Moderation::ChatUI::ChangeChatState));
  ui->StartText = Texts("Chat opened");
  ui->ChatOffText = Texts("Chat off");
  go->SetActive(true);
}

void BuildVoteBanner(GameObject* parent) {
  GameObject* go = Hidden("Vote Kick Banner", parent);
  auto* banner = go->AddComponent<Moderation::VoteKickBanner>();
  banner->panel = Child("Panel", go);
  banner->title = Label("Title", banner->panel.get());
  banner->status = Label("Status", banner->panel.get());
  banner->buttons = Child("Buttons", banner->panel.get());
  // Bound by the banner itself to the vote of the moment.
  banner->yesButton = Press("Yes", banner->buttons.get(), [] {});
  banner->noButton = Press("No", banner->buttons.get(), [] {});
  banner->titleString = Texts("Vote kick title");
  banner->targetTitleString = Texts("Vote kick target title");
  banner->yesString = Texts("Yes");
  banner->noString = Texts("No");
  go->SetActive(true);
}

// The label component goes on `parent` itself, which has to be inactive still, as its container
// and prefab are set after it is added. The prefab's lambda runs for each tag created, not here.
void BuildNameTags(GameObject* parent) {
  auto* labels = parent->AddComponent<LN_UI_GameplayNetplay>();
  labels->playerNameTagContent = Child("Name Tags", parent);
  labels->playerNameTag = std::make_shared<const engine::Prefab>(engine::Prefab{"Name Tag", [](GameObject& root) {
    engine::RectTransform::Ensure(&root);
    auto* tag = root.AddComponent<LN_UI_PlayerNameTag>();
    tag->offset = {0, 2, 0};
    tag->cGroup = root.AddComponent<engine::CanvasGroup>();
    tag->playerName = Label("Name", &root);
  }});
}

const engine::Prefab kPlayerRow{"Player Row", [](GameObject& root) {
  engine::RectTransform::Ensure(&root);
  auto* row = root.AddComponent<Moderation::PlayerRow>();
  row->nameText = Label("Name", &root);
  row->creatorLabel = Child("Creator", &root);
  // Bound by the row to the panel's actions.
  row->reportButton = Press("Report", &root, [] {});
  row->blockButton = Press("Block", &root, [] {});
  // Press returns only the button, so its caption is looked up among the children; the row needs
  // it apart because the text changes between block and unblock.
  row->blockLabel = row->blockButton->GetComponentInChildren<engine::Text>(true);
  row->kickButton = Press("Kick", &root, [] {});
}};

// Returns with the dialog still hidden. The caller has to set `hideWhileOpen`, which is not known
// here.
Moderation::ReportDialog* BuildReportDialog(GameObject* parent) {
  GameObject* go = Hidden("Report Dialog", parent);
  auto* dialog = go->AddComponent<Moderation::ReportDialog>();
  dialog->nameText = Label("Name", go);
  auto button = [go](const char* name) { return Press(name, go, [] {}); };
  dialog->messageButton = button("Message");
  dialog->spamButton = button("Spam");
  dialog->nicknameButton = button("Nickname");
  dialog->roomButton = button("Room Name");
  dialog->blockButton = button("Block");
  dialog->backButton = button("Back");
  dialog->messageString = Texts("Report message");
  dialog->spamString = Texts("Report spam");
  dialog->nicknameString = Texts("Report nickname");
  dialog->roomString = Texts("Report room name");
  dialog->reportedString = Texts("Reported");
  dialog->blockString = Texts("Block");
  dialog->unblockString = Texts("Unblock");
  return dialog;
}

}  // namespace

void BuildRaceNetplayPause(const PauseMenuParts& pause) {
  GameObject* go = Hidden("Players Panel", pause.paused.get());
  auto* panel = go->AddComponent<Moderation::PlayersPanel>();
  panel->window = Child("Window", go);
  panel->rowsParent = engine::RectTransform::Ensure(Child("Rows", panel->window.get()));
  // The template is a real row, not a prefab, and it is placed under Rows while the panel is still
  // inactive.
  panel->rowTemplate = engine::InstantiateAs<Moderation::PlayerRow>(kPlayerRow);
  panel->rowTemplate->transform()->SetParent(panel->rowsParent->transform(), false);
  // The dialog is a sibling of the players panel, not a child of its window, so it stays visible
  // when that window is hidden.
  panel->dialog = BuildReportDialog(pause.paused.get());
  panel->dialog->hideWhileOpen = panel->window;
  panel->pauseWindow = pause.window;
  panel->pauseButtons = pause.buttons;
  panel->blockString = Texts("Block");
  panel->unblockString = Texts("Unblock");
  go->SetActive(true);
}

// The community object comes first and is awake before the panels that show its chat and votes.
// The panels switch themselves on, but they wake only when Netplay and the HUD above it are both
// active.
void BuildRaceNetplayHud(GameObject* hud) {
  BuildCommunity();
  GameObject* online = Hidden("Netplay", hud);
  BuildChat(online);
  BuildVoteBanner(online);
  BuildNameTags(online);
  online->SetActive(true);
}
