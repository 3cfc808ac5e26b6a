#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FramePart.h"
#include "OnlineSession.h"
#include "PadWalk.h"
#include "ShowroomScript.h"
#include "engine/core/Ref.h"
#include "scenarios/MapStart.h"

class HeadlessPlayer;
namespace engine::services {
class RewardedAdSource;
struct AdOutcome;
}
class LN_GamePlayHandler;
class ResultsReport;
class RunSummary;

/// A session as a player would play it, one step a line:
///   car NAME | buy | select          the showroom
///   map NAME | mode NAME             what the next start loads (a mode picks its map)
///   start                            start the chosen map and wait for the car
///   drive [S]                        drive S seconds (default: until the run ends)
///   crash                            drive into the traffic ahead until the run ends
///   pause | resume | restart | menu  the pause menu (restart and menu also on the results panel)
///   take | double [complete|skip|fail]  on the results panel: back to the menu, or double the
///                                    reward through its rewarded ad, watched to that end (complete)
///   traffic AMOUNT SPEED AGGRESSION  the menu's traffic sliders for the next runs
///   weather RAIN LIGHTNING           the settings' weather sliders (0 to 1): in the menu, or in a
///                                    race through the pause menu's options, driving on after
///   layout CONTROL DX DY SCALE ALPHA  the touch layout editor: drag, scale and fade a control
///   pad MOVES                        walk the menu, or the flying drone's HUD, with the gamepad: up,
///                                    down, left, right, submit, cancel
///   camera                           press the camera button in the race: the next view
///   drone on|off                     press the race HUD's drone button, or the drone HUD's exit
///   photo [x1|x2|x4] [jpg|png]       press the drone HUD's shutter: a photo of that size and type
///   wipers                           press the dashboard's wipers button: automatic or off
///   fly X Y Z SECONDS                hold the drone's sticks (right, up, forward, -1 to 1) that long
///   look YAW PITCH                   turn the drone's view to those angles (degrees)
///   filter NAME|off                  pick the drone's photo look by its carousel name
///   intensity K | exposure EV        the camera panel's look intensity (0 to 2) and exposure rows
///   clean-view on|off                the drone HUD's clean view button, or its way back
///   focus car|point|none             the drone HUD's focus buttons: what the camera follows
///   gyro on|off | tilt-phone DEG     the gyroscope look, and the phone tilted to DEG degrees
///   watch-ad complete|skip|fail      take the menu's rewarded offer and watch its ad to that end
///   claim [TASK]                     the daily tasks panel's Claim on a completed task (the first one)
///   online | region CODE | rooms | join NAME | create NAME | chat TEXT   online play (OnlineSession)
/// Blank lines and lines starting with '#' are skipped.
class SessionScript : public FramePart {
 public:
  struct Step {
    enum class Kind {
      Car, Buy, Select, Map, Mode, Start, Drive, Crash, Pause, Resume, Respawn, Restart, Menu, Take, Double,
      Online, Region, Rooms, Join, Create, Chat, Pad, Traffic, Layout, Camera, WatchAd, Drone, Claim, Weather,
      Photo, Wipers, Fly, Look, Filter, Intensity, Exposure, CleanView, Focus, Gyro, TiltPhone
    };
    Kind kind;
    std::string text;  // the car or map name
    double seconds = -1;
    int line = 0;
  };

  /// The steps of a script, or nullopt with the first fault (and its line) in `error`.
  static std::optional<std::vector<Step>> Parse(std::string_view text, std::string& error);
  static std::optional<std::vector<Step>> Load(const std::string& path, std::string& error);
  /// The first word of every step a script may hold, for --help to list.
  static std::vector<std::string_view> StepWords();

  SessionScript(std::vector<Step> steps, HeadlessPlayer& player, const ResultsReport& results, RunSummary& summary);
  ~SessionScript();

  /// Call before every frame with the frame's length.
  void Update(float frameSeconds);
  void BeforeFrame(float seconds) override { Update(seconds); }
  bool Done() const override { return next_ >= steps_.size(); }
  /// A step waited for the game in vain and the session was cut short.
  bool failed() const { return failed_; }
  std::string Failure() const override;
  /// The driver of the race the script started, if any.
  HeadlessDriver* driver() { return start_ ? &start_->driver() : nullptr; }

 private:
  /// Works on the current step; true once it is done.
  bool Run(const Step& step);
  bool Leave(const Step& step);
  bool WalkPad(const Step& step);
  bool ChangeView(const Step& step);
  bool WatchAd(const Step& step);
  bool DoubleReward(const Step& step);
  bool ClaimTask(const Step& step);
  /// The ad the step waits on has been shown and closed, and a few frames have passed since.
  bool AdIsOver();
  /// How an ad step's word ends the ad ("complete", "skip" or "fail"); nullopt for another word.
  static std::optional<engine::services::AdOutcome> AdEnding(std::string_view word);
  /// Ends the session at this step, saying why.
  void Fail(const Step& step, const std::string& why);
  bool MoveTrafficSliders(const Step& step);
  bool MoveWeatherSliders(const Step& step);
  bool PressWipers(const Step& step);
  void EndPadWalk();
  bool RunIsOver() const;
  void Say(const Step& step) const;

  std::vector<Step> steps_;
  size_t next_ = 0;
  bool begun_ = false;
  double elapsed_ = 0;
  HeadlessPlayer& player_;
  const ResultsReport& results_;
  RunSummary& summary_;
  std::string map_;
  std::optional<ShowroomScript> showroom_;
  std::unique_ptr<MapStart> start_;
  std::unique_ptr<PadWalk> pad_;
  engine::Ref<LN_GamePlayHandler> leftRace_;
  bool pressed_ = false;
  /// The ad the step waits on, how often it had been shown before, and the balance then.
  engine::Ref<engine::services::RewardedAdSource> ad_;
  int adShows_ = 0, balanceBefore_ = 0, adSettle_ = 0;
  bool pausePressed_ = false;
  bool failed_ = false;
  OnlineSession online_;
};
