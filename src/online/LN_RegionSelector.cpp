/*
 * Keeps the region toggles, the name labels and the ping texts in step with the picked region and
 * the measured pings. A click goes through Switch to the lobby manager, and Refresh then redraws
 * from what NetplayRegions reports as picked. Update does the rest each frame: it notices a
 * changed pick or connection, collects finished probes and, while the panel is visible, starts new
 * rounds and redraws the pings. Toggles, names, probes, results and texts belong together by
 * index, and Awake must have sized the probe and result lists before they are used.
 */
#include "online/LN_RegionSelector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkClient.h"
#include "online/LN_NetplayLobbyManager.h"
#include "online/NetplayRegions.h"

using engine::net::NetworkClient;

// The lists are sized by the toggles, not by regionsNames, which may differ in length; the loops
// that use both therefore check both bounds.
void LN_RegionSelector::Awake() {
  pingers.clear();
  pingers.resize(regions.size());
  results.assign(regions.size(), NoResult);
  shownPings.assign(regions.size(), NoResult);
  for (const auto& code : regionsNames)
    if (!NetplayRegions::IsAllowed(code))
      engine::Debug::LogWarning("[LN_RegionSelector] Region '" + code +
                                "' is not in NetplayRegions.Allowed and can never be connected to.");
}

// Handlers react only to a toggle going on, so the one that goes off in exchange does not cause a
// second switch. The index is captured by value because each handler needs its own.
void LN_RegionSelector::Start() {
  for (size_t i = 0; i < regions.size(); ++i)
    if (auto* toggle = regions[i].get())
      toggle->onValueChanged.AddHandler(this, [this, i](bool on) {
        if (on) OnClick(static_cast<int>(i));
      });
  if (auto* toggle = autoToggle.get())
    toggle->onValueChanged.AddHandler(this, [this](bool on) {
      if (on) Switch("");
    });
}

// Fetches the translated pattern once per enabling and resets what counts as shown, so the next
// Update with a visible panel starts a round and redraws everything.
void LN_RegionSelector::OnEnable() {
  pingFormatText = pingFormat.IsEmpty() ? "" : pingFormat.GetLocalizedString();
  if (pingFormatText.empty()) pingFormatText = "{0}";
  // ShowPings turns a missing result into Loading or Failed before comparing, so -1 differs from
  // what it wants to show and forces a redraw.
  std::fill(shownPings.begin(), shownPings.end(), -1);
  panelOpen = false;
  shownAutoPing = -1;
  Refresh();
}

void LN_RegionSelector::OnClick(int index) {
  if (index >= 0 && index < static_cast<int>(regionsNames.size())) Switch(regionsNames[static_cast<size_t>(index)]);
}

// Refresh runs even without a lobby, which puts the toggles back to the pick really in force.
void LN_RegionSelector::Switch(const std::string& region) {
  if (auto* lobby = LN_NetplayLobbyManager::Instance()) lobby->SwitchToRegion(region);
  Refresh();
}

// Takes the snapshots first, since UpdateUI and SetText draw from them and Update compares against
// them to notice changes.
void LN_RegionSelector::Refresh() {
  shownPick = NetplayRegions::Picked();
  shownRegion = connectedRegion;
  UpdateUI();
  SetText();
}

void LN_RegionSelector::SetToggle(engine::Toggle* toggle, bool on) {
  if (!toggle || toggle->isOn() == on) return;
  // Setting the toggle without notifying keeps the handlers added in Start from calling Switch
  // again. The message below lets other components on the same object follow the change.
  toggle->SetIsOnWithoutNotify(on);
  toggle->gameObject()->SendMessage("ChangedNoNotify", {}, engine::SendMessageOptions::DontRequireReceiver);
}

void LN_RegionSelector::UpdateUI() {
  auto it = std::find(regionsNames.begin(), regionsNames.end(), shownPick);
  // An empty pick or one missing from regionsNames gives -1, which turns the automatic toggle on
  // and all region toggles off.
  const int idx = shownPick.empty() || it == regionsNames.end() ? -1 : static_cast<int>(it - regionsNames.begin());
  SetToggle(autoToggle.get(), idx < 0);
  for (size_t i = 0; i < regions.size(); ++i) SetToggle(regions[i].get(), static_cast<int>(i) == idx);
}

// Falls back to the bare code when the region is unknown, has no display name or its translation
// is empty.
std::string LN_RegionSelector::VisualName(const std::string& code) const {
  auto it = std::find(regionsNames.begin(), regionsNames.end(), code);
  const size_t index = static_cast<size_t>(it - regionsNames.begin());
  if (it == regionsNames.end() || index >= regionsNamesVisual.size() || regionsNamesVisual[index].IsEmpty())
    return code;
  std::string name = regionsNamesVisual[index].GetLocalizedString();
  return name.empty() ? code : name;
}

void LN_RegionSelector::SetText() {
  std::string text;
  if (shownPick.empty()) {
    text = autoName.IsEmpty() ? "" : autoName.GetLocalizedString();
    // With an automatic name "Auto" and a connection to a region shown as "Europe", the text is
    // "Auto (Europe)". A region picked by hand shows its name alone.
    if (!shownRegion.empty()) text += " (" + VisualName(shownRegion) + ")";
  } else {
    text = VisualName(shownPick);
  }
  const std::string prefix = locText.IsEmpty() ? "" : locText.GetLocalizedString();
  for (auto& label : texts)
    if (label) label->SetText(prefix + " " + text);
}

// Moves finished probes into results and frees their slots. Until then the result of the previous
// round stays in place, so the labels keep their number during a new round.
void LN_RegionSelector::CollectProbes() {
  for (size_t i = 0; i < pingers.size() && i < results.size(); ++i) {
    auto& probe = pingers[i];
    if (!probe || !probe->IsDone() || probe->IsStarted() == false) continue;
    const int ping = probe->region().ping;
    results[i] = ping >= engine::net::RegionProbe::FailedPing ? Failed : ping;
    probe.reset();
  }
}

void LN_RegionSelector::StartPings() {
  const auto& offered = NetplayRegions::Offered();
  for (size_t i = 0; i < regionsNames.size() && i < pingers.size(); ++i) {
    auto& slot = pingers[i];
    // A probe still running is left alone, so a slow region has one probe at a time. Update
    // collects finished probes first, so replacing one here loses no result.
    if (slot && !slot->IsDone()) continue;
    auto address = offered.find(regionsNames[i]);
    if (address == offered.end()) continue;
    slot = std::make_unique<engine::net::RegionProbe>(engine::net::ServerRegion{regionsNames[i], address->second});
    // A probe that could not start is dropped at once; a filled slot without a result would be
    // shown as loading.
    if (!slot->Start()) slot.reset();
  }
}

// Covers addresses that arrive after the round began: a region with no result and no probe starts
// a round now instead of waiting for the next interval. One such region is enough, as StartPings
// goes through them all.
void LN_RegionSelector::StartFirstPings() {
  const auto& offered = NetplayRegions::Offered();
  for (size_t i = 0; i < regionsNames.size() && i < pingers.size() && i < results.size(); ++i)
    if (results[i] == NoResult && !pingers[i] && offered.count(regionsNames[i])) {
      StartPings();
      return;
    }
}

// With no addresses yet, a client that is connecting or connected may still receive them, so the
// pings show as loading and not as failed.
bool LN_RegionSelector::WaitingForAddresses() const {
  const auto state = NetworkClient::State();
  return NetplayRegions::Offered().empty() && state != engine::net::ClientState::Disconnected &&
         state != engine::net::ClientState::PeerCreated;
}

void LN_RegionSelector::ShowPings() {
  const int frames = std::max(static_cast<int>(loadingFrames.size()), 1);
  // At 1.0 s with 0.3 s per frame, floor(3.33) is 3, and 3 % 3 picks frame 0. The minimum of 1
  // above avoids a division by zero when there are no frames.
  const int step = static_cast<int>(std::floor(engine::Time::realtimeSinceStartup() / LoadingFrameTime)) % frames;
  const bool stepChanged = step != loadingFrame;
  loadingFrame = step;
  bool anyLoading = false;
  int best = Failed;
  for (size_t i = 0; i < results.size(); ++i) {
    int p = results[i];
    if (p == NoResult) p = (i < pingers.size() && pingers[i]) || WaitingForAddresses() ? Loading : Failed;
    // A label is written only when its value changes, or when it is loading and the animation has
    // moved on.
    if (i < pingTexts.size() && pingTexts[i] && (p != shownPings[i] || (p == Loading && stepChanged))) {
      shownPings[i] = p;
      ShowPing(pingTexts[i].get(), p);
    }
    anyLoading = anyLoading || p == Loading;
    if (p >= 0) best = std::min(best, p);
  }
  if (!autoPingText) return;
  // The automatic entry shows the lowest ping: 120, Failed and 45 give 45. It shows loading only
  // while nothing has been measured and something is still pending.
  const int value = best == Failed && anyLoading ? Loading : best;
  if (value != shownAutoPing || (value == Loading && stepChanged)) {
    shownAutoPing = value;
    ShowPing(autoPingText.get(), value);
  }
}

void LN_RegionSelector::ShowPing(engine::Text* text, int ping) {
  if (!text) return;
  if (ping == Failed) {
    text->SetText("-");
    text->SetColor(noPing);
    return;
  }
  if (ping == Loading) {
    text->SetText(loadingFrames.empty() ? "" : loadingFrames[static_cast<size_t>(loadingFrame) % loadingFrames.size()]);
    text->SetColor(noPing);
    return;
  }
  std::string shown;
  try {
    shown = engine::Format(pingFormatText, ping);
  } catch (const std::exception&) {
    // A broken translation shows the bare number rather than nothing.
    shown = std::to_string(ping);
  }
  text->SetText(shown);
  // The limits belong to the worse band: 79 is good, 80 and 149 are fair, 150 is bad.
  text->SetColor(ping < GoodPingMs ? goodPing : ping < FairPingMs ? fairPing : badPing);
}

void LN_RegionSelector::Update() {
  // Copied only while connected, so the last known region stays after a disconnect.
  if (NetworkClient::IsConnected() && !NetworkClient::CloudRegion().empty())
    connectedRegion = NetworkClient::CloudRegion();
  if (shownPick != NetplayRegions::Picked() || shownRegion != connectedRegion) Refresh();
  // Runs with the panel closed as well, so probes that finish after closing still deliver their
  // results.
  CollectProbes();
  // The first region toggle stands for the whole panel: without one, no pings are started or
  // shown.
  const bool open = !regions.empty() && regions[0] && regions[0]->gameObject()->activeInHierarchy();
  const float now = engine::Time::realtimeSinceStartup();
  if (!open) {
    // Forgetting the open state makes the next opening start a round at once, whatever is left of
    // the interval.
    panelOpen = false;
  } else if (panelOpen && now < nextPingAt) {
    StartFirstPings();
    ShowPings();
  } else {
    panelOpen = true;
    nextPingAt = now + PingInterval;
    StartPings();
    ShowPings();
  }
}
