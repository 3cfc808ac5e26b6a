#pragma once

#include <optional>

#include "FramePart.h"
#include "PhotoReport.h"
#include "WeatherTally.h"
#include <string>
#include <utility>
#include <vector>

class LN_PlayerHandler;

/// Follows each race run from the player car's spawn until its scene is left and prints one
/// summary block for it: map, mode, car, duration, distance, top speed, near misses, score,
/// money earned and the balance after, the daily tasks it advanced and the crash count, the
/// weather, how long the windshield showed rain and the wipers ran, the lightning strikes and
/// the photos the drone took.
class RunSummary : public FramePart {
 public:
  RunSummary();
  ~RunSummary();
  RunSummary(const RunSummary&) = delete;
  RunSummary& operator=(const RunSummary&) = delete;

  /// Call after every frame: samples the live run and closes it once its race is gone.
  void Update();
  void AfterFrame() override { Update(); }
  /// How the open run is being left ("left for the main menu", "restarted"); said in its block.
  void Leaving(std::string how);
  /// Closes the open run, if any, as the program stops.
  void Finish();

 private:
  struct Run {
    int number = 0;
    std::string map, mode, car, ended;
    double startedAt = 0, endedAt = -1;
    float topSpeed = 0, distance = 0, score = 0;
    int nearMisses = 0, balanceBefore = 0, crashesBefore = 0;
    /// The traffic the pool put on the road, its speed (km/h) and aggression.
    int trafficCars = 0;
    float trafficSpeed = 0, trafficAggression = 0;
    /// The weather the run was last driven in.
    float rain = 0, lighting = 0;
    /// Whether rain fell at any time of the run, and the game seconds the player car's
    /// windshield showed it.
    bool rained = false, lightning = false;
    float windshieldRain = 0;
    std::vector<std::pair<std::string, float>> tasksBefore;
    /// Online: the room and everyone who was in it during the run.
    std::string room;
    std::vector<std::string> players;
  };

  void Spawned(LN_PlayerHandler* player);
  void Died(LN_PlayerHandler* player);
  void Sample(const LN_PlayerHandler& player);
  void Close();

  std::optional<Run> run_;
  PhotoReport photos_;
  WeatherTally weather_;
  int runs_ = 0;
  int spawned_ = 0, died_ = 0;
};
