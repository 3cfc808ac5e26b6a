/*
 * Keeps the lobby connected to the master server and shows the rooms it announces as a sorted
 * list. ConnectTo starts an attempt; arrival joins the lobby, whose updates flow through
 * cachedRoomList into roomListEntries, then into sibling order and screen positions. A lost
 * connection schedules a delayed retry, while a region switch disconnects on purpose and runs its
 * own wait with a timeout. The handles reconnect and regionSwitch keep OnDisconnected from
 * starting a second recovery, and connectAttempts feeds both the retry delay and the analytics.
 */
#include "online/LN_NetplayLobbyManager.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <memory>
#include <bit>
#include <cstdint>
#include <cmath>

#include "community/HiddenRooms.h"
#include "community/Nickname.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/net/NetworkClient.h"
#include "engine/services/AnalyticsService.h"
#include "engine/tasks/YieldInstructions.h"
#include "engine/ui/RectTransform.h"
#include "community/HiddenRooms.h"
#include "online/LN_NetplayObserver.h"
#include "online/LN_UI_RoomListLine.h"
#include "race/MapList.h"
#include "online/NetplayRegions.h"
#include "online/RoomFlags.h"
#include "online/RoomProperties.h"
#include "progression/Tally.h"
#include "ui/Popup.h"

using engine::net::DisconnectCause;
using engine::net::NetworkClient;

int LN_NetplayLobbyManager::connectAttempts = 0;

namespace {

// A function-local static is built on first use, so the reset hook below and Instance can reach it
// in whatever order static objects are initialised.
engine::Ref<LN_NetplayLobbyManager>& Cached() {
  static engine::Ref<LN_NetplayLobbyManager> cached;
  return cached;
}

// The bool exists to run the registration during static initialisation. The cached component and
// the attempt count are process-wide, so a reset has to clear them by hand.
const bool registered = engine::OnReset([] {
  Cached().reset();
  LN_NetplayLobbyManager::connectAttempts = 0;
});

// Culture-aware order of the names the list shows, as the platform's default string comparison.
int CultureCompare(const std::string& a, const std::string& b) {
  // Built once, on the first comparison. U_SUCCESS also accepts ICU's warnings, such as a fallback
  // to default rules; on a real error the pointer stays null and names are compared byte by byte
  // instead.
  static std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(icu::Locale::getUS(), status));
    return U_SUCCESS(status) ? std::move(made) : nullptr;
  }();
  if (!collator) return a.compare(b);
  // ICU functions return at once when handed a failed status, so each comparison starts with a
  // fresh one.
  UErrorCode status = U_ZERO_ERROR;
  const auto result = collator->compareUTF8(a, b, status);
  if (U_FAILURE(status)) return a.compare(b);
  return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

}  // namespace

// An empty Ref triggers a new search. The result is still null when the scene has no such
// component, so callers have to allow for that.
LN_NetplayLobbyManager* LN_NetplayLobbyManager::Instance() {
  auto& cached = Cached();
  if (!cached) cached = engine::Ref<LN_NetplayLobbyManager>(engine::FindObjectOfType<LN_NetplayLobbyManager>(true));
  return cached.get();
}

void LN_NetplayLobbyManager::Awake() {}

// Covers an object switched back on after its connection was lost: OnDisconnected starts no retry
// while the component is inactive, so enabling makes the attempt.
void LN_NetplayLobbyManager::OnEnable() {
  NetworkCallbacksBehaviour::OnEnable();
  if (!NetworkClient::IsConnectedAndReady()) ConnectTo();
}

void LN_NetplayLobbyManager::Start() {
  // The observer has to exist before any room is created or joined.
  LN_NetplayObserver::Instance();
  PrefillRoomName();
  if (searchInput) searchInput->onValueChanged.AddHandler(this, [this](const std::string&) { SortRooms(); });
  ConnectMasterServer();
}

// A second lobby component going away leaves the cache alone; just the cached one clears it.
void LN_NetplayLobbyManager::OnDestroy() {
  if (Cached().get() == this) Cached().reset();
}

void LN_NetplayLobbyManager::ConnectMasterServer() {
  if (NetworkClient::IsConnectedAndReady()) {
    OpenMenu(nullptr);
  } else {
    ConnectTo();
  }
}

// A retry that fires after another caller has connected ends at the first check, so it neither
// counts as an attempt nor restarts the clock. The start time and the cleared wasConnected belong
// to this attempt: the reports use them for its duration and to tell a failed attempt from a lost
// session.
void LN_NetplayLobbyManager::ConnectTo(std::optional<engine::net::ConnectionSettings> settings) {
  if (NetworkClient::IsConnectedAndReady()) return;
  RoomFlags::SetReady(false);
  ++connectAttempts;
  connectStartedAt = engine::Time::realtimeSinceStartup();
  wasConnected = false;
  NetworkClient::SetAutomaticallySyncScene(true);
  Moderation::Nickname::Apply(Moderation::Nickname::Saved());
  NetworkClient::SetOfflineMode(false);
  NetworkClient::ConnectUsingSettings(settings ? *settings : NetplayRegions::Settings());
  NetworkClient::SetAutomaticallySyncScene(true);
  NetworkClient::SetSendRate(20);
  NetworkClient::SetSerializationRate(10);
  OpenMenu(connectingPanel.get());
}

// Hiding comes first, so activeMenu may itself be one of the listed panels. passwordPanel is not
// in the list and keeps its state; null leaves the listed panels hidden.
void LN_NetplayLobbyManager::OpenMenu(engine::GameObject* activeMenu) {
  for (auto* panel : {&connectingPanel, &createRoomPanel, &creatingRoomPanel, &joinRandomRoomPanel, &roomListPanel,
                      &sceneSelectionPanel})
    if (*panel) (*panel)->SetActive(false);
  if (activeMenu) activeMenu->SetActive(true);
}

void LN_NetplayLobbyManager::SwitchToRegion(const std::string& region) {
  NetplayRegions::SetPicked(region);
  if (connectingPanel) connectingPanel->SetActive(true);
  // A second pick replaces a switch still in progress; two routines would otherwise disconnect and
  // connect against each other.
  if (regionSwitch) StopCoroutine(regionSwitch);
  regionSwitch = StartCoroutine(SwitchToRegionRoutine(region));
}

void LN_NetplayLobbyManager::StopReconnect() {
  if (reconnect) StopCoroutine(reconnect);
  reconnect = {};
}

void LN_NetplayLobbyManager::ClearRoomList() {
  cachedRoomList.clear();
  ClearRoomListView();
}

// Drops the lines but keeps cachedRoomList, so the next UpdateRoomListView would build them again;
// ClearRoomList empties both.
void LN_NetplayLobbyManager::ClearRoomListView() {
  for (auto& [name, line] : roomListEntries)
    if (line) engine::Object::Destroy(line.get());
  roomListEntries.clear();
  if (noRoomsText) noRoomsText->SetActive(true);
}

void LN_NetplayLobbyManager::DisconnectButton() { NetworkClient::Disconnect(); }

void LN_NetplayLobbyManager::JoinLobby() {
  if (!NetworkClient::InLobby()) NetworkClient::JoinLobby();
}

void LN_NetplayLobbyManager::LeaveLobby() {
  if (NetworkClient::InLobby()) NetworkClient::LeaveLobby();
}

bool LN_NetplayLobbyManager::WillReconnect(DisconnectCause cause) {
  return cause != DisconnectCause::ServerLogic && cause != DisconnectCause::ClientLogic &&
         cause != DisconnectCause::ApplicationQuit;
}

// Doubles per attempt: 0 or 1 gives 1 s, 2 gives 2 s, 5 gives 16 s, and 6 would give 32 s but is
// cut to 30. The inner max keeps a count of 0, as after a session that had connected, from giving
// half a second.
float LN_NetplayLobbyManager::ReconnectDelay(int attempts) {
  return std::min(std::pow(2.0f, static_cast<float>(std::max(attempts - 1, 0))), MaxReconnectDelay);
}

engine::Routine LN_NetplayLobbyManager::ReconnectAfterDelay() {
  co_yield engine::WaitForSecondsRealtime(ReconnectDelay(connectAttempts));
  // The handle is cleared before connecting, because OnDisconnected schedules nothing while it is
  // set, and a failure of this attempt has to be able to start the next wait.
  reconnect = {};
  ConnectTo();
}

// The region is taken by value since the coroutine outlives the call that started it. regionSwitch
// stays set while it waits, which keeps OnDisconnected from scheduling a retry of its own.
engine::Routine LN_NetplayLobbyManager::SwitchToRegionRoutine(std::string region) {
  StopReconnect();
  NetworkClient::Disconnect();
  ClearRoomList();
  if (connectingPanel) connectingPanel->SetActive(true);
  // ConnectTo does nothing while the client is still connected and ready, so the old connection
  // has to be gone first.
  co_yield engine::WaitWhile([] { return NetworkClient::IsConnected(); });
  co_yield engine::WaitForSecondsRealtime(0.1f);
  ConnectTo();
  const float giveUp = engine::Time::realtimeSinceStartup() + RegionSwitchTimeout;
  auto reachedLobbyOrGaveUp = [giveUp] {
    return NetworkClient::InLobby() || engine::Time::realtimeSinceStartup() > giveUp;
  };
  co_yield engine::WaitUntil(reachedLobbyOrGaveUp);
  // Cleared before the fallback below: SwitchToRegion stops the coroutine held in regionSwitch,
  // which would be this one.
  regionSwitch = {};
  if (NetworkClient::InLobby()) {
    if (connectingPanel) connectingPanel->SetActive(false);
    co_return;
  }
  // A switch without a named region ends quietly here, so the fallback does not start itself again
  // when it times out too.
  if (region.empty()) co_return;
  const std::string text = engine::LocalizedPhrase("Texts", "Region unreachable").GetLocalizedString();
  PopupSystem::Popup::AddPop(PopupSystem::PopupData("!", text, {PopupSystem::PopupButtonData("OK")}));
  SwitchToRegion("");
}

namespace {

// Lower-case ASCII letters and digits only; everything else goes.
std::string Normalised(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) kept += c;
  }
  return kept;
}

// Folds each neighbouring pair into one of 32 bits. Letters are 0 to 25 and digits 26 to 35, so
// "ab" gives 36 * 0 + 1 = 1 and sets bit 1. Different pairs can share a bit ("hf" gives 257, again
// bit 1), and a repeated pair counts once. Expects Normalised text; other characters fall outside
// that numbering.
uint32_t PairMask(const std::string& text) {
  auto symbol = [](char c) { return c >= 'a' ? c - 'a' : c - '0' + 26; };
  uint32_t mask = 0;
  for (size_t i = 1; i < text.size(); ++i) mask |= 1u << ((36 * symbol(text[i - 1]) + symbol(text[i])) % 32);
  return mask;
}

}  // namespace

// Twice the shared bits over the sum of both counts, turned into a distance. "race" has 3 pairs,
// "racing" has 5, and they share "ra" and "ac": 2 * 2 / 8 = 0.5, so the result is 50. An empty
// search gives 100 against each named room, which leaves the order to the later sort keys.
float LN_NetplayLobbyManager::GetDissimilarity(std::string_view a, std::string_view b) {
  if (a.empty() && b.empty()) return 0;
  if (a.empty() || b.empty()) return 100;
  const std::string x = Normalised(a), y = Normalised(b);
  // Fewer than two characters make no pair; with both masks empty the division below would be 0 /
  // 0.
  if (x.size() < 2 || y.size() < 2) return x == y ? 0.0f : 100.0f;
  const uint32_t ma = PairMask(x), mb = PairMask(y);
  const double q = 2.0 * std::popcount(ma & mb) / (std::popcount(ma) + std::popcount(mb));
  return 100.0f - 100.0f * static_cast<float>(q);
}

// With maxPlayers 10 the target t is 8: 0 players score 8, 8 score 0, 9 score 11 and 10 score 110.
// A maximum of 0 or below becomes 0, so such a room counts as full and scores 100.
int LN_NetplayLobbyManager::RoomScore(const engine::net::RoomListing& room) {
  const int m = std::max(room.maxPlayers, 0);
  const int n = room.playerCount;
  const int t = static_cast<int>(std::ceil(static_cast<float>(m) * 0.8f));
  if (n >= m) return m + 100;
  if (n <= t) return t - n;
  return m + (n - t);
}

bool LN_NetplayLobbyManager::TallyEnabled() { return engine::PlayerPrefs::GetInt(Tally::EnabledKey, 1) == 1; }

void LN_NetplayLobbyManager::ReportConnectResult(const std::string& outcome, const std::string& cause) {
  // Attempts after the fifth go unreported, so a long outage does not send an event per retry.
  if (connectAttempts > MaxReportedConnectAttempts || !TallyEnabled()) return;
  MpConnectInfo info;
  info.outcome = outcome;
  info.region = NetworkClient::CloudRegion();
  info.ping = NetworkClient::GetPing();
  info.connectMs = (engine::Time::realtimeSinceStartup() - connectStartedAt) * 1000.0f;
  info.retryIndex = connectAttempts;
  info.cause = cause;
  engine::services::AnalyticsService::ReportEvent("MP Connect Result", engine::JsonUtility::ToJson(info));
}

void LN_NetplayLobbyManager::ReportDisconnect(DisconnectCause reason) {
  // wasConnected is set on arrival at the master server, so a disconnect before that is a failed
  // attempt and one after it a lost session.
  if (!wasConnected) {
    ReportConnectResult("failed", std::string(engine::net::NameOf(reason)));
  } else if (TallyEnabled()) {
    MpDisconnectInfo info{std::string(engine::net::NameOf(reason)), wasInRoom, WillReconnect(reason)};
    engine::services::AnalyticsService::ReportEvent("MP Disconnected", engine::JsonUtility::ToJson(info));
  }
  wasConnected = false;
  wasInRoom = false;
}

void LN_NetplayLobbyManager::OnConnectedToMaster() {
  // Reported before the counter goes back to zero, because retryIndex reads it.
  ReportConnectResult("connected", "");
  wasConnected = true;
  connectAttempts = 0;
  if (!NetworkClient::InLobby()) NetworkClient::JoinLobby();
  OpenMenu(nullptr);
}

void LN_NetplayLobbyManager::OnRegionListReceived(std::vector<engine::net::ServerRegion>& regions) {
  NetplayRegions::Filter(&regions);
}

void LN_NetplayLobbyManager::OnLeftLobby() { ClearRoomList(); }

void LN_NetplayLobbyManager::OnDisconnected(DisconnectCause cause) {
  ReportDisconnect(cause);
  ClearRoomList();
  // A pending retry or region switch already brings the connection back, so a second one is not
  // started.
  if (!WillReconnect(cause) || reconnect || regionSwitch || !isActiveAndEnabled()) return;
  reconnect = StartCoroutine(ReconnectAfterDelay());
}

void LN_NetplayLobbyManager::OnRoomListUpdate(const std::vector<engine::net::RoomListing>& rooms) {
  UpdateCachedRoomList(rooms);
  UpdateRoomListView();
  SortRooms();
}

// Works on changes: rooms the update does not mention stay cached. One that was closed, hidden or
// removed leaves the cache together with its line, so UpdateRoomListView does not build it again.
void LN_NetplayLobbyManager::UpdateCachedRoomList(const std::vector<engine::net::RoomListing>& rooms) {
  for (const auto& room : rooms) {
    if (room.open && room.visible && !room.removed) {
      cachedRoomList[room.name] = room;
      continue;
    }
    if (!cachedRoomList.count(room.name)) continue;
    if (auto line = roomListEntries.find(room.name); line != roomListEntries.end()) {
      if (line->second) engine::Object::Destroy(line->second.get());
      roomListEntries.erase(line);
    }
    cachedRoomList.erase(room.name);
  }
}

void LN_NetplayLobbyManager::UpdateRoomListView() {
  auto maps = MapList::Instance();
  bool anyShown = false;
  for (const auto& [name, room] : cachedRoomList) {
    const std::string* scene = room.properties.GetString(RoomProperties::SceneKey);
    std::string mapName;
    if (auto map = maps && scene ? maps->GetByName(*scene) : std::nullopt) mapName = map->visualName().GetLocalizedString();
    // Indexing adds an empty entry for a new room, while an existing line is reused and refilled.
    // If no line could be made, the entry stays empty and the erase_if below removes it.
    engine::Ref<engine::GameObject>& entry = roomListEntries[name];
    if (!entry && roomListEntryTemplate && *roomListEntryTemplate) {
      engine::GameObject* line = engine::Instantiate(*roomListEntryTemplate, roomListContent.get());
      if (line) line->transform()->SetLocalScale(engine::Vector3::one());
      entry = engine::Ref<engine::GameObject>(line);
    }
    if (auto* line = entry ? entry->GetComponent<LN_UI_RoomListLine>() : nullptr)
      line->Initialize(name, mapName, room.playerCount, room.maxPlayers, LN_UI_RoomListLine::IsLocked(room), room);
    // Hidden rooms stay in the map but do not count here, so the no-rooms text shows when there is
    // nothing but hidden ones.
    anyShown = anyShown || !Moderation::HiddenRooms::IsHidden(name);
  }
  std::erase_if(roomListEntries, [](const auto& entry) { return !entry.second; });
  if (noRoomsText) noRoomsText->SetActive(!anyShown);
}

void LN_NetplayLobbyManager::SortRooms() {
  std::string search = searchInput ? searchInput->text() : "";
  for (char& c : search)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  struct Line {
    float dissimilarity;
    int score;
    std::string scene;
    std::string name;
    engine::Transform* transform;
  };
  std::vector<Line> lines;
  for (const auto& [name, entry] : roomListEntries) {
    if (!entry) continue;
    auto room = cachedRoomList.find(name);
    const engine::net::RoomListing listing = room == cachedRoomList.end() ? engine::net::RoomListing{} : room->second;
    const std::string* scene = listing.properties.GetString(RoomProperties::SceneKey);
    lines.push_back({GetDissimilarity(search, name), RoomScore(listing), scene ? *scene : "", name, entry->transform()});
  }
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    if (a.dissimilarity != b.dissimilarity) return a.dissimilarity < b.dissimilarity;
    if (a.score != b.score) return a.score < b.score;
    if (int c = CultureCompare(a.scene, b.scene); c != 0) return c < 0;
    return CultureCompare(a.name, b.name) < 0;
  });
  // Walked from the back: each line moves to the front in turn, so the best match is moved last
  // and ends up first. StackLines reads this sibling order and therefore has to follow.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) it->transform->SetAsFirstSibling();
  StackLines();
}

// The list has no layout of its own: the shown lines stand one under the other in list order, so
// a pad's up and down walk them in the order the player reads them.
void LN_NetplayLobbyManager::StackLines() {
  if (!roomListContent) return;
  float y = 0;
  for (engine::Transform* child : roomListContent->children()) {
    auto* rect = child->gameObject()->GetComponent<engine::RectTransform>();
    // A line destroyed earlier in the same update can still be a child; skipping it leaves no gap
    // in the stack.
    if (!rect || !child->gameObject()->activeSelf() || child->gameObject()->IsDestroyPending()) continue;
    rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
    y -= rect->sizeDelta().y + RoomLineGap;
  }
}
