/*
 * Finds the race's results panel, subscribes to its presentation and prints its figures when that
 * happens. Update only searches while watched_ is empty, so each panel gets one handler. Presented
 * then marks the panel as ready, which RaceExit waits for when this report does not leave by
 * itself.
 */
#include "ResultsReport.h"

#include <cstdio>
#include <string>

#include "DailyTaskReport.h"
#include "HeadlessPlayer.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "race/LN_UIGameOverPanel.h"

namespace {

// A label the panel lacks prints as "-", so the line keeps its shape.
std::string TextOf(const engine::Ref<engine::Text>& label) { return label ? label->text() : std::string("-"); }

}  // namespace

void ResultsReport::Update() {
  if (watched_) return;
  LN_UIGameOverPanel* panel = engine::FindObjectOfType<LN_UIGameOverPanel>();
  if (!panel) return;
  watched_ = panel;
  // Cleared for the new panel, so that the previous one's presentation does not make its buttons
  // look ready.
  presented_ = false;
  panel->OnPresent.AddHandler(panel, [this, panel] { Presented(*panel); });
}

void ResultsReport::Presented(LN_UIGameOverPanel& panel) {
  std::printf("Results panel:\n");
  std::printf("  Score: %s\n", TextOf(panel.totalScore).c_str());
  std::printf("  Distance: %s %s\n", TextOf(panel.totalDistance).c_str(), TextOf(panel.totalDistanceMoney).c_str());
  std::printf("  Near misses: %s %s\n", TextOf(panel.totalNearMiss).c_str(), TextOf(panel.totalNearMissMoney).c_str());
  std::printf("  %s: %s %s\n", TextOf(panel.overspeedText).c_str(), TextOf(panel.totalOverspeed).c_str(),
              TextOf(panel.totalOverspeedMoney).c_str());
  std::printf("  Opposite direction: %s %s\n", TextOf(panel.totalOppositeDirection).c_str(),
              TextOf(panel.totalOppositeDirectionMoney).c_str());
  // The counting label may still be on its way up: the panel's own figure is the one paid.
  std::printf("%s\n", engine::Format("  Total: $ {0}", panel.totalMoneyAmount).c_str());
  // The panel has reported the run to the daily tasks by now.
  std::fputs(DailyTaskReport("Daily tasks after the run").c_str(), stdout);
  presented_ = true;
  // The press comes last because it leaves the race, and the figures above are read from the
  // panel's own labels.
  if (leaveAtOnce_) HeadlessPlayer::Press(panel.content.get(), "Main Menu");
}
