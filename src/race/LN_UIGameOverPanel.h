/*
 * Declares the component that shows a finished run's earnings, together with the race-end record.
 * The four-element earnings array is the common input: PlayerDied, DisplayResults and WriteFigures
 * each take it beside the run it belongs to. The record exposes its data through Fields, which
 * hands a visitor one key and one member at a time.
 */
#pragma once

#include <array>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/math/Color.h"
#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class LN_PlayerHandler;

/// The results panel: shows the ended run's figures and earnings, reports them, lets the counting
/// labels run up, and doubles the reward once.
class LN_UIGameOverPanel : public engine::MonoBehaviour {
 public:
  /// "Race End" and "First Race End".
  struct RaceEndInfo {
    std::string car;
    std::string map;
    float distance = 0;
    int nearMiss = 0;
    float secondsOverSpeed = 0;
    float duration = 0;
    std::string mode;
    // From here down to quality, the names are the ones FillRunStats in RaceAnalytics.h assigns
    // to. Renaming one breaks that template for this type.
    float meanFps = 0;
    float medianFps = 0;
    float lowFps = 0;
    int jankSeconds = 0;
    int sampledSeconds = 0;
    std::string modelName;
    int targetFps = 0;
    int quality = 0;

    // Keys are paired with members by hand, so a field added above stays invisible to visitors
    // until it gets a line here too.
    template <class V>
    void Fields(V& v) {
      v("car", car);
      v("map", map);
      v("distance", distance);
      v("nearMiss", nearMiss);
      v("secondsOverSpeed", secondsOverSpeed);
      v("duration", duration);
      v("mode", mode);
      v("meanFps", meanFps);
      v("medianFps", medianFps);
      v("lowFps", lowFps);
      v("jankSeconds", jankSeconds);
      v("sampledSeconds", sampledSeconds);
      v("modelName", modelName);
      v("targetFps", targetFps);
      v("quality", quality);
    }
  };

  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::Text> overspeedText, totalScore, totalMoney, totalDistance, totalNearMiss, totalOverspeed,
      totalOppositeDirection, totalDistanceMoney, totalNearMissMoney, totalOverspeedMoney,
      totalOppositeDirectionMoney, winOrLoseText;
  engine::LocalizedPhrase keepAboveKmh, keepAboveMph, km, miles, seconds;
  engine::Ref<engine::GameObject> restartButton, doubleRewardButton;
  engine::Color doubledColor{1, 0.84f, 0, 1};
  engine::UiEvent<> OnPresent;

  bool doubled = false;
  int totalMoneyAmount = 0;

  // The array is taken by value because a coroutine keeps copies of its value parameters in its
  // frame. A reference could dangle once the routine has been suspended and the caller has
  // returned.
  engine::Routine DisplayResults(LN_PlayerHandler* player, std::array<int, 4> earned);
  /// Pays the run once more; a second press while the first is paying does nothing.
  engine::AsyncTask<void> DoubleTheReward();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlayerDied(LN_PlayerHandler* player, const std::array<int, 4>& earned);
  void WriteFigures(const LN_PlayerHandler& run, const std::array<int, 4>& earned, bool miles);
  void ReportToDailyTasks(float km, bool withDistance) const;
  void ReportRaceEnd(const LN_PlayerHandler& run) const;

  bool doubling_ = false;
};
