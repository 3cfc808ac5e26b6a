#pragma once

#include <string>
#include <vector>

#include "race/LN_GamePlayHandler.h"

/// What sets one race scene apart: its mode, light, road pieces and lanes.
struct RaceSceneLayout {
  std::string name;
  LN_GamePlayHandler::DayOrNight dayOrNight = LN_GamePlayHandler::DayOrNight::Day;
  /// Lengths of the road templates in metres, laid in this order. Their sum must divide the
  /// floating origin's 1000 m, so the road looks the same after a shift.
  std::vector<float> roadTemplates;
  /// Copies of each template: enough to cover the traffic window around the car.
  int roadCopies = 8;
  /// Lane centres across the road; oncoming lanes have x < 0 in two-way maps.
  std::vector<float> laneX;
  /// Where the player car starts.
  float spawnX = 1.75f;
  float spawnZ = 20;
  /// Taken from the map's entry in the "Map List".
  LN_GamePlayHandler::Mode mode = LN_GamePlayHandler::Mode::OneWay;
};

/// Builds a race scene: race controller with its spawn point, vehicle registry, floating origin,
/// road pool with its templates, traffic pool with its lanes, and the main camera.
void BuildRaceScene(const RaceSceneLayout& layout);
