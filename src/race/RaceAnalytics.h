/*
 * Holds the records for starting and quitting a race, and the helper that fills in the part about
 * performance. FillRunStats works on any record with the right member names, so the records need
 * no common base. A visitor passed to Fields receives each key with a reference to its member, in
 * the order of declaration.
 */
#pragma once

#include <string>

#include "engine/render/QualitySettings.h"
#include "race/LN_RaceStats.h"

/// The frame statistics, device and quality level that every race-end record carries.
template <class Info>
void FillRunStats(Info& info) {
  // Fetched once, so the five figures copied below come from the same result.
  LN_RaceStats::Result stats = LN_RaceStats::GetResult();
  info.meanFps = stats.meanFps;
  info.medianFps = stats.medianFps;
  info.lowFps = stats.lowFps;
  info.jankSeconds = stats.jankSeconds;
  info.sampledSeconds = stats.sampledSeconds;
  info.modelName = LN_RaceStats::ModelName();
  info.targetFps = LN_RaceStats::TargetFps();
  info.quality = engine::render::QualitySettings::GetQualityLevel();
}

/// "Race Start" and "First Race Start".
struct RaceStartInfo {
  std::string car;
  std::string map;
  bool isMultiplayer = false;
  std::string mode;
  int runIndex = 0;

  // The keys are what a visitor sees, so renaming a member leaves them unchanged unless its string
  // is edited as well.
  template <class V>
  void Fields(V& v) {
    v("car", car);
    v("map", map);
    v("isMultiplayer", isMultiplayer);
    v("mode", mode);
    v("runIndex", runIndex);
  }
};

/// "Race Quit".
struct RaceQuitInfo {
  std::string car;
  std::string map;
  float distance = 0;
  int nearMiss = 0;
  float secondsOverSpeed = 0;
  float duration = 0;
  // This and isMultiplayer are what the record has beyond RaceEndInfo in LN_UIGameOverPanel.h; the
  // other fields match.
  std::string action;
  std::string mode;
  bool isMultiplayer = false;
  // The fields from here to quality are those FillRunStats writes; until it runs they keep their
  // zero or empty defaults.
  float meanFps = 0;
  float medianFps = 0;
  float lowFps = 0;
  int jankSeconds = 0;
  int sampledSeconds = 0;
  std::string modelName;
  int targetFps = 0;
  int quality = 0;

  template <class V>
  void Fields(V& v) {
    v("car", car);
    v("map", map);
    v("distance", distance);
    v("nearMiss", nearMiss);
    v("secondsOverSpeed", secondsOverSpeed);
    v("duration", duration);
    v("action", action);
    v("mode", mode);
    v("isMultiplayer", isMultiplayer);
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
