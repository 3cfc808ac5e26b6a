/*
 * Holds the settings and the running state of the region picker. The lists for toggles, names,
 * display names, ping texts, probes and results are parallel, so entry i means the same region in
 * each. Members starting with "shown" record what was last drawn and let Update skip work when
 * nothing has changed.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/math/Color.h"
#include "engine/net/RegionProbe.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

/// The lobby's region picker: a toggle per region and one for automatic choice, live pings
/// measured every 10 s and shown in three colour bands, and labels naming the current choice.
class LN_RegionSelector : public engine::MonoBehaviour {
 public:
  // Pings below this are good, and from here up to just below FairPingMs they are fair.
  static constexpr int GoodPingMs = 80;
  static constexpr int FairPingMs = 150;
  static constexpr float PingInterval = 10;
  // Marks a region that has not been measured yet.
  static constexpr int NoResult = -1;
  // The largest int, so taking the minimum passes over failed regions.
  static constexpr int Failed = 2147483647;
  // A display state only: ShowPings derives it and does not store it in results.
  static constexpr int Loading = -2;
  static constexpr float LoadingFrameTime = 0.3f;

  engine::LocalizedPhrase locText;
  std::vector<engine::Ref<engine::Text>> texts;
  std::vector<engine::Ref<engine::Toggle>> regions;
  // Region codes in the order of the toggles; a click and a probe both look up their region here
  // by index.
  std::vector<std::string> regionsNames;
  std::vector<engine::LocalizedPhrase> regionsNamesVisual;
  engine::Ref<engine::Toggle> autoToggle;
  engine::LocalizedPhrase autoName;
  engine::Ref<engine::Text> autoPingText;
  std::vector<engine::Ref<engine::Text>> pingTexts;
  // Pattern with {0} for the ping; when it is empty the bare number is shown.
  engine::LocalizedPhrase pingFormat;
  engine::Color goodPing{0.3f, 0.75f, 0.35f, 1}, fairPing{0.9f, 0.7f, 0.15f, 1}, badPing{0.85f, 0.3f, 0.25f, 1},
      noPing{0.55f, 0.55f, 0.55f, 1};

  // The first two are the values last drawn, while connectedRegion is the last region seen while
  // connected.
  std::string shownPick, shownRegion, connectedRegion;
  std::vector<std::string> loadingFrames{".", "..", "..."};
  // A filled slot is a probe that is running or waiting to be collected; an empty one is free for
  // the next round.
  std::vector<std::unique_ptr<engine::net::RegionProbe>> pingers;
  std::vector<int> results;
  std::vector<int> shownPings;
  int shownAutoPing = -1;
  // Time of the next round, on the realtimeSinceStartup clock in seconds.
  float nextPingAt = 0;
  std::string pingFormatText;
  int loadingFrame = 0;
  bool panelOpen = false;

  void OnClick(int index);
  void Switch(const std::string& region);
  void Refresh();
  void UpdateUI();
  void SetText();
  std::string VisualName(const std::string& code) const;
  void StartPings();
  void StartFirstPings();
  void ShowPings();
  void ShowPing(engine::Text* text, int ping);
  bool WaitingForAddresses() const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void CollectProbes();
  static void SetToggle(engine::Toggle* toggle, bool on);
};
