/*
 * Turns a text of one step per line into a list and plays it against the running game. Parse
 * checks the whole script up front; Update then calls Run for the current step once per call until
 * it returns true, and moves on. Steps that span several frames remember their progress in
 * pressed_, pausePressed_ and elapsed_, which are reset when a step begins. The MapStart in start_
 * outlives the step that made it, since later steps press pause or steer through its driver. A
 * failed step sets failed_ and skips the rest.
 */
#include "SessionScript.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DroneFlightSteps.h"
#include "DroneStep.h"
#include "PhotoStep.h"
#include "HeadlessPlayer.h"
#include "MenuState.h"
#include "PauseButton.h"
#include "ResultsReport.h"
#include "TouchLayoutScript.h"
#include "RunSummary.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/core/Transform.h"
#include "engine/services/RewardedAdSource.h"
#include "menu/LN_LoadingScreen.h"
#include "menu/LN_MainMenuHandler.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "race/LN_UIGameOverPanel.h"
#include "race/LN_UIOptionsHandler.h"
#include "race/MapList.h"
#include "traffic/LN_TrafficSettings.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/VehicleDashboardButton.h"
#include "weather/WeatherSettingsUI.h"
#include "weather/WiperAutoController.h"

namespace {

using Step = SessionScript::Step;
using Kind = Step::Kind;

// What Parse demands after the step's word. Seconds may be left out, as in a bare "drive";
// OptionalName is passed on unchecked here and judged by the step's own parser, where it has one.
enum class Argument { None, Name, OptionalName, Seconds };

struct Command {
  std::string_view word;
  Kind kind;
  Argument argument;
};

// Parse, Say and StepWords all read this table, so a new step needs a row here. A step for the
// drone's flight or for online play needs one in kFlightSteps or kOnlineSteps too: without it
// Run's switch would report the step done and do nothing.
constexpr std::array kCommands{
    Command{"car", Kind::Car, Argument::Name},         Command{"buy", Kind::Buy, Argument::None},
    Command{"select", Kind::Select, Argument::None},   Command{"map", Kind::Map, Argument::Name},
    Command{"mode", Kind::Mode, Argument::Name},       Command{"start", Kind::Start, Argument::None},
    Command{"drive", Kind::Drive, Argument::Seconds},  Command{"crash", Kind::Crash, Argument::None},
    Command{"pause", Kind::Pause, Argument::None},     Command{"resume", Kind::Resume, Argument::None},
    Command{"restart", Kind::Restart, Argument::None}, Command{"menu", Kind::Menu, Argument::None},
    Command{"take", Kind::Take, Argument::None},       Command{"double", Kind::Double, Argument::OptionalName},
    Command{"online", Kind::Online, Argument::None},   Command{"region", Kind::Region, Argument::Name},
    Command{"rooms", Kind::Rooms, Argument::None},     Command{"join", Kind::Join, Argument::Name},
    Command{"create", Kind::Create, Argument::Name},   Command{"chat", Kind::Chat, Argument::Name},
    Command{"pad", Kind::Pad, Argument::Name},         Command{"traffic", Kind::Traffic, Argument::Name},
    Command{"layout", Kind::Layout, Argument::Name},   Command{"camera", Kind::Camera, Argument::None},
    Command{"watch-ad", Kind::WatchAd, Argument::Name},
    Command{"respawn", Kind::Respawn, Argument::None}, Command{"drone", Kind::Drone, Argument::Name},
    Command{"claim", Kind::Claim, Argument::OptionalName},
    Command{"weather", Kind::Weather, Argument::Name},
    Command{"photo", Kind::Photo, Argument::OptionalName},
    Command{"wipers", Kind::Wipers, Argument::None},
    Command{"fly", Kind::Fly, Argument::OptionalName}, Command{"look", Kind::Look, Argument::OptionalName},
    Command{"filter", Kind::Filter, Argument::OptionalName},
    Command{"intensity", Kind::Intensity, Argument::OptionalName},
    Command{"exposure", Kind::Exposure, Argument::OptionalName},
    Command{"clean-view", Kind::CleanView, Argument::OptionalName},
    Command{"focus", Kind::Focus, Argument::OptionalName}, Command{"gyro", Kind::Gyro, Argument::OptionalName},
    Command{"tilt-phone", Kind::TiltPhone, Argument::OptionalName},
};

// The steps on a flying drone and what DroneFlightSteps calls them.
constexpr std::array kFlightSteps{
    std::pair{Kind::Fly, DroneFlightSteps::Kind::Fly},
    std::pair{Kind::Look, DroneFlightSteps::Kind::Look},
    std::pair{Kind::Filter, DroneFlightSteps::Kind::Filter},
    std::pair{Kind::Intensity, DroneFlightSteps::Kind::Intensity},
    std::pair{Kind::Exposure, DroneFlightSteps::Kind::Exposure},
    std::pair{Kind::CleanView, DroneFlightSteps::Kind::CleanView},
    std::pair{Kind::Focus, DroneFlightSteps::Kind::Focus},
    std::pair{Kind::Gyro, DroneFlightSteps::Kind::Gyro},
    std::pair{Kind::TiltPhone, DroneFlightSteps::Kind::TiltPhone},
};

// The online steps and what OnlineSession calls them.
constexpr std::array kOnlineSteps{
    std::pair{Kind::Online, OnlineSession::Step::Online}, std::pair{Kind::Region, OnlineSession::Step::Region},
    std::pair{Kind::Rooms, OnlineSession::Step::Rooms},   std::pair{Kind::Join, OnlineSession::Step::Join},
    std::pair{Kind::Create, OnlineSession::Step::Create}, std::pair{Kind::Chat, OnlineSession::Step::Chat},
};

// A run driven without a time never lasts longer: free roam never ends by itself.
constexpr double kLongestDrive = 900;
// A step that waits this long for the game (a menu that never comes) ends the session.
constexpr double kStepPatience = 600;
// How long a crash step drives into the traffic before it gives up.
constexpr double kLongestCrash = 300;

// The carriage return is cut from the end so that files with Windows line ends read the same. The
// result is a view into the caller's text and lives no longer than that.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The map of the "Map List" that plays this mode (a member name or its number).
std::optional<std::string> MapOfMode(std::string_view mode) {
  auto maps = MapList::Instance();
  if (!maps) return std::nullopt;
  // Name and number are tried for each mode in turn, and the first map in list order with that
  // mode wins. A known mode without a map gives nothing, just like an unknown one.
  for (int index = 0; index <= static_cast<int>(LN_GamePlayHandler::Mode::Freeroam); ++index) {
    auto name = LN_GamePlayHandler::ModeName(static_cast<LN_GamePlayHandler::Mode>(index));
    if (mode != name && mode != std::to_string(index)) continue;
    for (const auto& map : maps->maps)
      if (map.mode == index) return map.referenceName;
  }
  return std::nullopt;
}

bool InMenu() { return MenuState::InMenu(); }

// The three traffic slider values of a traffic step.
std::optional<std::array<int, 3>> TrafficValues(std::string_view text) {
  // "30 80 2" gives {30, 80, 2}. A missing number leaves an empty word and is refused, and so is
  // "80km", because from_chars stops at the k before the word's end.
  std::array<int, 3> values{};
  for (int& value : values) {
    text = Trim(text);
    size_t end = text.find_first_of(" \t");
    std::string_view number = text.substr(0, end);
    auto [at, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (number.empty() || ec != std::errc() || at != number.data() + number.size()) return std::nullopt;
    text = end == std::string_view::npos ? std::string_view() : text.substr(end);
  }
  // Something is left after the third number, so the step is refused rather than cut short.
  if (!Trim(text).empty()) return std::nullopt;
  return values;
}

// The rain and lightning of a weather step, each from 0 to 1.
std::optional<std::array<float, 2>> WeatherValues(std::string_view text) {
  std::array<float, 2> values{};
  for (float& value : values) {
    text = Trim(text);
    size_t end = text.find_first_of(" \t");
    std::string_view number = text.substr(0, end);
    auto [at, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The range test is written as a negation so that it also refuses "nan", which from_chars
    // accepts and for which both comparisons are false.
    if (number.empty() || ec != std::errc() || at != number.data() + number.size() || !(value >= 0 && value <= 1))
      return std::nullopt;
    text = end == std::string_view::npos ? std::string_view() : text.substr(end);
  }
  if (!Trim(text).empty()) return std::nullopt;
  return values;
}

LN_UIOptionsHandler* PauseMenu() { return engine::FindObjectOfType<LN_UIOptionsHandler>(); }

engine::GameObject* PauseButtons() {
  LN_UIOptionsHandler* menu = PauseMenu();
  return menu ? menu->pausedButtons.get() : nullptr;
}

}  // namespace

// The views point at string literals in kCommands, so they stay valid for as long as the program
// runs.
std::vector<std::string_view> SessionScript::StepWords() {
  std::vector<std::string_view> words;
  for (const Command& command : kCommands) words.push_back(command.word);
  return words;
}

// Stops at the first bad line and returns nothing, so a script with a mistake does not start at
// all. Lines count from 1, blank lines and # comments included, to match what an editor shows.
std::optional<std::vector<Step>> SessionScript::Parse(std::string_view text, std::string& error) {
  std::vector<Step> steps;
  bool mapChosen = false;
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (line.empty() || line.front() == '#') continue;
    size_t space = line.find_first_of(" \t");
    std::string_view word = line.substr(0, space);
    std::string_view argument = space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
    // The size test keeps a lone quote from being taken for a pair. An empty pair of quotes
    // becomes an empty argument, which a step that needs a name then refuses.
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"')
      argument = argument.substr(1, argument.size() - 2);
    auto fail = [&](const std::string& why) {
      error = engine::Format("line {0}: {1}", number, why);
      return std::nullopt;
    };
    const Command* command = nullptr;
    for (const Command& c : kCommands)
      if (c.word == word) command = &c;
    if (!command) return fail("unknown step \"" + std::string(word) + "\"");
    // The -1 stands for no time given; Run then uses kLongestDrive, and Say leaves the seconds
    // out.
    Step step{command->kind, std::string(argument), -1, number};
    switch (command->argument) {
      case Argument::None:
        if (!argument.empty()) return fail(std::string(word) + " takes no value");
        break;
      case Argument::Name:
        if (argument.empty()) return fail(std::string(word) + " needs a name");
        break;
      case Argument::OptionalName:
        break;
      case Argument::Seconds: {
        if (argument.empty()) break;
        auto [at, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), step.seconds);
        // Negated so that "nan" fails as well. "drive 30" passes with 30 seconds, while "drive 0"
        // and "drive 30s" are refused.
        if (ec != std::errc() || at != argument.data() + argument.size() || !(step.seconds > 0 && step.seconds <= 3600))
          return fail(std::string(word) + " needs a number of seconds between 0 and 3600");
        // The number now lives in seconds; left in the text, Say would print it twice.
        step.text.clear();
        break;
      }
    }
    std::string why;
    if (step.kind == Kind::Car && !ShowroomScript::Exists(step.text, why)) return fail(why);
    if (step.kind == Kind::Map && !MapStart::Exists(step.text, why)) return fail(why);
    if (step.kind == Kind::Pad && !PadWalk::Parse(step.text, why)) return fail(why);
    if (step.kind == Kind::WatchAd && !AdEnding(step.text)) return fail("watch-ad takes complete, skip or fail");
    if (step.kind == Kind::Drone && step.text != "on" && step.text != "off") return fail("drone takes on or off");
    // The value of a flight step is checked by the same class that later carries it out, under
    // that class's own name for the step.
    for (const auto& [kind, flight] : kFlightSteps)
      if (kind == step.kind && !DroneFlightSteps::Parse(flight, step.text, why)) return fail(why);
    if (step.kind == Kind::Photo && !PhotoStep::Parse(step.text))
      return fail("photo takes a size (x1, x2 or x4) and a file type (jpg or png)");
    if (step.kind == Kind::Double && !step.text.empty() && !AdEnding(step.text))
      return fail("double takes complete, skip or fail");
    if (step.kind == Kind::Layout && !TouchLayoutScript::Parse(step.text))
      return fail("layout needs a control's name, then its move x and y, scale and opacity");
    if (step.kind == Kind::Weather && !WeatherValues(step.text))
      return fail("weather needs two numbers from 0 to 1: rain and lightning");
    if (step.kind == Kind::Traffic && !TrafficValues(step.text))
      return fail("traffic needs three whole numbers: amount, speed (km/h) and aggression");
    if (step.kind == Kind::Mode) {
      auto map = MapOfMode(step.text);
      if (!map) return fail("no map plays the mode \"" + step.text + "\" (OneWay, TwoWay, TimeAttack, Bomb, Freeroam or 0-4)");
      // The mode is replaced by the name of its map, so that Run can treat map and mode steps
      // alike.
      step.text = *map;
    }
    if (step.kind == Kind::Map || step.kind == Kind::Mode) mapChosen = true;
    // One map or mode step is enough for several starts, because the chosen map is kept until
    // another step changes it.
    if (step.kind == Kind::Start && !mapChosen) return fail("start needs a map or mode step before it");
    steps.push_back(std::move(step));
  }
  return steps;
}

std::optional<std::vector<Step>> SessionScript::Load(const std::string& path, std::string& error) {
  std::error_code ec;
  // A folder opens as a stream on this system and reads as nothing.
  std::ifstream file(path, std::ios::binary);
  if (!std::filesystem::is_regular_file(path, ec) || !file) {
    error = "cannot read the session script " + path + (std::filesystem::is_directory(path, ec) ? " (a folder)" : "");
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  auto steps = Parse(text.str(), error);
  if (!steps) error = path + ", " + error;
  else if (steps->empty()) {
    // A script of blank lines and comments parses without error, so the empty list has to be
    // caught here.
    error = "the session script " + path + " has no steps";
    return std::nullopt;
  }
  return steps;
}

SessionScript::SessionScript(std::vector<Step> steps, HeadlessPlayer& player, const ResultsReport& results,
                             RunSummary& summary)
    : steps_(std::move(steps)), player_(player), results_(results), summary_(summary) {}

SessionScript::~SessionScript() = default;

std::string SessionScript::Failure() const { return failed_ ? "the session was cut short" : std::string(); }

// Meant to be called once per frame with that frame's length. Does at most one step per call, even
// when the step finishes at once.
void SessionScript::Update(float frameSeconds) {
  if (!Done()) {
    const Step& step = steps_[next_];
    // Run counts on these being cleared: a pressed_ left over from the step before would make the
    // new one believe its button was already pressed.
    if (!begun_) {
      Say(step);
      begun_ = true;
      pressed_ = false;
      pausePressed_ = false;
      elapsed_ = 0;
    }
    // A failing step sets next_ to the last index and returns true, so this increment carries it
    // past the end: with five steps, 4 becomes 5.
    if (Run(step)) {
      ++next_;
      // Drive and crash steps are exempt because they keep their own limits, and a drive may
      // rightly last up to 3600 seconds.
      begun_ = false;
    } else if (step.kind != Kind::Drive && step.kind != Kind::Crash && elapsed_ > kStepPatience) {
      std::printf("%s\n", engine::Format("Session: step on line {0} waited {1:F0} s for the game; giving up.",
                                         step.line, kStepPatience)
                              .c_str());
      failed_ = true;
      next_ = steps_.size();
    }
    // Added after Run, so a step sees 0 on its first call.
    elapsed_ += frameSeconds;
  }
  // Outside the test for remaining steps, so the phone feed and the driver go on between steps and
  // after the last one.
  DroneFlightSteps::FeedPhone();
  if (start_) start_->Update();
}

void SessionScript::Say(const Step& step) const {
  std::string word;
  for (const Command& c : kCommands)
    if (c.kind == step.kind) word = c.word;
  std::string text = "Session step: " + word;
  if (step.kind == Kind::Mode) text += " (map \"" + step.text + "\")";
  else if (!step.text.empty()) text += " \"" + step.text + "\"";
  if (step.seconds > 0) text += engine::Format(" {0} s", step.seconds);
  std::printf("%s\n", text.c_str());
}

// No race or no player counts as over, too. Code that gets false from this may therefore use the
// race and its player without testing them for null again.
bool SessionScript::RunIsOver() const {
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  return !race || !race->player || race->player->crashed;
}

// True means the step is finished, whether or not it did something; false asks to be called again
// next frame. Online and flight steps are passed on by table first, and the switch handles the
// rest.
bool SessionScript::Run(const Step& step) {
  for (const auto& [kind, online] : kOnlineSteps) {
    if (kind != step.kind) continue;
    std::string why;
    // Taken before pressed_ is set, so that the online session and the new MapStart see the first
    // call of a step once, however many frames it waits.
    const bool first = !pressed_;
    pressed_ = true;
    // The room picks the map; the driver takes the car once the race spawns it.
    if (first && (step.kind == Kind::Join || step.kind == Kind::Create)) start_ = std::make_unique<MapStart>(map_);
    if (!online_.Run(online, step.text, map_, elapsed_, first, why)) return false;
    // The reason is read only after the online step reports that it is finished; while it waits,
    // this point is not reached.
    if (!why.empty()) {
      std::printf("%s\n", engine::Format("Session: step on line {0} cannot be done: {1}.", step.line, why).c_str());
      failed_ = true;
      next_ = steps_.size() - 1;
    }
    return true;
  }
  for (const auto& [kind, flight] : kFlightSteps) {
    if (kind != step.kind) continue;
    std::string why;
    const bool done = DroneFlightSteps::Run(flight, step.text, elapsed_, pressed_, why);
    if (!why.empty()) Fail(step, why);
    return done;
  }
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  switch (step.kind) {
    case Kind::Car:
    case Kind::Buy:
    case Kind::Select:
      if (!InMenu()) return false;
      // Built on the step's first call and kept while it works over several frames. It is reset
      // below, so the next car, buy or select step gets a fresh one.
      if (!showroom_)
        showroom_.emplace(step.kind == Kind::Car ? std::optional<std::string>(step.text) : std::nullopt,
                          step.kind == Kind::Buy, step.kind == Kind::Select, player_);
      showroom_->Update();
      if (!showroom_->Done()) return false;
      if (std::string why = showroom_->Failure(); !why.empty()) {
        std::printf("%s\n", engine::Format("Session: step on line {0} cannot be done: {1}.", step.line, why).c_str());
        failed_ = true;
        next_ = steps_.size() - 1;
      }
      showroom_.reset();
      return true;
    case Kind::Map:
    case Kind::Mode:
      map_ = step.text;
      return true;
    case Kind::Start:
      if (!pressed_) {
        // Waits for the menu before making the MapStart, and pressed_ then keeps later calls from
        // making and beginning a second one.
        if (!InMenu()) return false;
        start_ = std::make_unique<MapStart>(map_);
        start_->Begin();
        pressed_ = true;
      }
      // The map screen's button of a locked map takes no tap: the session cannot go on to its run.
      if (start_->refused()) {
        Fail(step, "the map is locked");
        return true;
      }
      // The step lasts through loading and the count-down, so a following drive step counts its
      // seconds from the moment the race is on.
      return race && race->player && race->gameStarted;
    case Kind::Drive:
      // The run's end finishes the step early. Summed frame times can land a hair below the
      // target, and the small tolerance saves an extra frame then. A bare "drive" runs for up to
      // 900 seconds.
      return RunIsOver() || elapsed_ + 1e-9 >= (step.seconds > 0 ? step.seconds : kLongestDrive);
    case Kind::Crash:
      if (!pressed_) {
        // With the run already over there is nothing to crash, and without start_ there is no
        // driver to steer, so the step passes.
        if (RunIsOver() || !start_) return true;
        if (!race->player->canCrash) {
          std::printf("Session: step on line %d cannot be done: the car cannot crash in %s.\n", step.line,
                      std::string(LN_GamePlayHandler::ModeName(race->mode)).c_str());
          failed_ = true;
          next_ = steps_.size() - 1;
          return true;
        }
        start_->driver().SetRamming(true);
        pressed_ = true;
      }
      if (!RunIsOver() && elapsed_ < kLongestCrash) return false;
      // Switched off on both ways out, after a crash and after the time limit, because the same
      // driver may go on to serve later steps.
      start_->driver().SetRamming(false);
      if (!RunIsOver()) {
        std::printf("%s\n", engine::Format("Session: step on line {0} drove into the traffic for {1:F0} s without a crash; giving up.",
                                           step.line, kLongestCrash)
                                .c_str());
        failed_ = true;
        next_ = steps_.size() - 1;
      }
      return true;
    case Kind::Pause:
      if (!pressed_) {
        // Passes without a press when there is no started race, no driver, or the race is paused
        // already.
        if (!race || !race->gameStarted || race->paused || !start_) return true;
        PauseButton::Press(start_->driver());
        pressed_ = true;
      }
      // The press lands in the coming frame.
      return !race || race->paused;
    case Kind::Resume:
      if (race && race->paused) HeadlessPlayer::Press(PauseButtons(), "Resume");
      return true;
    case Kind::Respawn:
      // The pause menu's button puts the car back; the player then drives on.
      if (!race || !race->gameStarted || RunIsOver() || !start_) return true;
      // Works in two stages: press pause once and wait for the game to stop, then use the menu. A
      // race that is already paused goes straight to the second stage.
      if (!race->paused) {
        if (pressed_) return false;
        PauseButton::Press(start_->driver());
        pressed_ = true;
        return false;
      }
      HeadlessPlayer::Press(PauseButtons(), "Respawn");
      HeadlessPlayer::Press(PauseButtons(), "Resume");
      return true;
    case Kind::Restart:
    case Kind::Menu:
    case Kind::Take:
      return Leave(step);
    // The tables at the top of Run have already dealt with these kinds; they are listed to keep
    // the switch complete.
    case Kind::Online:
    case Kind::Region:
    case Kind::Rooms:
    case Kind::Join:
    case Kind::Create:
    case Kind::Chat:
    case Kind::Fly:
    case Kind::Look:
    case Kind::Filter:
    case Kind::Intensity:
    case Kind::Exposure:
    case Kind::CleanView:
    case Kind::Focus:
    case Kind::Gyro:
    case Kind::TiltPhone:
      return true;
    case Kind::Pad:
      return WalkPad(step);
    case Kind::Camera:
      return ChangeView(step);
    case Kind::WatchAd:
      return WatchAd(step);
    case Kind::Drone: {
      std::string why;
      const bool done = DroneStep::Run(step.text == "on", pressed_, why);
      if (!why.empty()) Fail(step, why);
      return done;
    }
    case Kind::Photo: {
      std::string why;
      const bool done = PhotoStep::Run(step.text, pressed_, why);
      if (!why.empty()) Fail(step, why);
      return done;
    }
    case Kind::Traffic:
      return MoveTrafficSliders(step);
    case Kind::Weather:
      return MoveWeatherSliders(step);
    case Kind::Wipers:
      return PressWipers(step);
    case Kind::Layout:
      if (!InMenu()) return false;
      if (auto edit = TouchLayoutScript::Parse(step.text)) TouchLayoutScript::Run(*edit);
      return true;
    case Kind::Double:
      return DoubleReward(step);
    case Kind::Claim:
      return ClaimTask(step);
  }
  return true;
}

// Opens the traffic panel from the main menu, sets its sliders and closes it within one call. It
// waits while the menu is away, but a missing button or panel ends the step without failing the
// session.
bool SessionScript::MoveTrafficSliders(const Step& step) {
  if (!InMenu()) return false;
  engine::GameObject* canvas = engine::GameObject::Find("Main Menu Canvas");
  if (!HeadlessPlayer::Press(canvas, "Traffic")) return true;
  auto* traffic = engine::FindObjectOfType<LN_TrafficSettings>();
  auto values = TrafficValues(step.text);
  if (!traffic || !values) return true;
  // Members in the order TrafficValues returns them, so "30 80 2" sets the amount to 30, the speed
  // to 80 and the aggression to 2.
  const engine::Ref<engine::Slider> LN_TrafficSettings::*sliders[] = {&LN_TrafficSettings::amount, &LN_TrafficSettings::speed,
                                                                       &LN_TrafficSettings::agression};
  for (size_t i = 0; i < 3; ++i)
    if (engine::Slider* slider = (traffic->*sliders[i]).get()) slider->SetValue(static_cast<float>((*values)[i]));
  // The sliders keep to their ranges: print what they show.
  std::printf("%s\n", engine::Format("Traffic sliders: {0} cars, {1} km/h, aggression {2}.",
                                     traffic->amount ? traffic->amount->value() : 0,
                                     traffic->speed ? traffic->speed->value() : 0,
                                     traffic->agression ? traffic->agression->value() : 0)
                          .c_str());
  HeadlessPlayer::Press(traffic->gameObject(), "Close Traffic");
  return true;
}

// Reaches the weather panel by one of two ways, the main menu's settings or the pause menu's
// options during a race, and then sets and closes it in a single call. A missing panel is reported
// but does not fail the session.
bool SessionScript::MoveWeatherSliders(const Step& step) {
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  engine::GameObject* screen = nullptr;
  if (InMenu()) {
    engine::GameObject* canvas = engine::GameObject::Find("Main Menu Canvas");
    if (!HeadlessPlayer::Press(canvas, "Settings")) return true;
    engine::Transform* at = canvas->transform()->Find("Settings Screen");
    screen = at ? at->gameObject() : nullptr;
  } else if (!race || !race->gameStarted) {
    return false;  // between scenes, or the count-down is still on
  } else if (!start_ || RunIsOver()) {
    std::printf("Session: the run is over; no settings to reach for the weather.\n");
    return true;
  } else {
    // In a race the panel is in the pause menu's options.
    if (!race->paused) {
      // Pause is pressed once, and later calls just wait for it to take effect; the sliders are
      // set in the first call that finds the race paused.
      if (!pressed_) PauseButton::Press(start_->driver());
      pressed_ = true;
      return false;
    }
    HeadlessPlayer::Press(PauseButtons(), "Options");
    if (LN_UIOptionsHandler* menu = PauseMenu()) screen = menu->optionsMenu.get();
  }
  auto* panel = screen ? screen->GetComponentInChildren<Weather::WeatherSettingsUI>() : nullptr;
  auto values = WeatherValues(step.text);
  if (panel && values && panel->rain && panel->lighting) {
    panel->rain->SetValue((*values)[0]);
    panel->lighting->SetValue((*values)[1]);
    std::printf("%s\n", engine::Format("Weather sliders: rain {0}, lightning {1}{2}.", panel->rain->value(),
                                       panel->lighting->value(),
                                       panel->rain->interactable() ? "" : " (this scene has no weather)")
                            .c_str());
  } else {
    std::printf("Session: the settings show no weather panel here.\n");
  }
  // Goes back the way it came. In a race that means Back and then Resume, and Resume is pressed
  // even if an earlier pause step had stopped the race.
  if (InMenu()) {
    if (screen) HeadlessPlayer::Press(screen, "Close");
  } else if (LN_UIOptionsHandler* menu = PauseMenu()) {
    HeadlessPlayer::Press(menu->optionsMenu.get(), "Back");
    HeadlessPlayer::Press(PauseButtons(), "Resume");
  }
  return true;
}

// Runs in two phases. The first finds the way out for the state the run is in, which may take some
// frames, and presses it; the second, marked by pressed_, waits for the next scene.
bool SessionScript::Leave(const Step& step) {
  if (pressed_) {
    // Done once the race scene is gone and what the press led to is up.
    if (leftRace_) return false;
    LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
    // A restart is done when the new race has started, the other two when the menu is up.
    return step.kind == Kind::Restart ? race && race->player && race->gameStarted : InMenu();
  }
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  if (!race || !race->player) return true;
  // Take and menu use the same button; they differ while the run is still on, where menu pauses
  // first and take passes with a message.
  const char* button = step.kind == Kind::Restart ? "Restart" : "Main Menu";
  bool pressed = false;
  if (race->player->crashed) {
    // After a crash the way out is on the results panel, once it shows.
    if (!results_.presented()) return false;
    pressed = HeadlessPlayer::Press(results_.panel()->content.get(), button);
  } else if (step.kind == Kind::Take) {
    std::printf("Session: nothing to take yet, the run is still on.\n");
    return true;
  } else if (!race->paused) {
    // Has a flag of its own because pressed_ is kept for the button that leaves the race. Setting
    // pressed_ here would start the second phase too early.
    if (!pausePressed_ && start_) PauseButton::Press(start_->driver());
    pausePressed_ = true;
    return false;
  } else {
    pressed = HeadlessPlayer::Press(PauseButtons(), button);
  }
  // Without a press nothing is being left, so the step ends and the summary is not told.
  if (!pressed) return true;
  // Told while the run is still open: once the player is gone, RunSummary's Update closes the run
  // and would give the reason as "left".
  summary_.Leaving(step.kind == Kind::Restart ? "restarted" : "left for the main menu");
  leftRace_ = race;
  pressed_ = true;
  return false;
}

// Plays the pad moves one call at a time, then looks at where they led. If no loading screen is up
// the step is done; otherwise it waits until the race has started.
bool SessionScript::WalkPad(const Step& step) {
  if (!pad_) {
    // The menus, or the drone HUD over the race.
    if (!InMenu() && !DroneFlightSteps::Flying()) return false;
    std::string error;
    // Parse has already accepted this text, so the empty list is just a fallback that ends the
    // walk at once.
    pad_ = std::make_unique<PadWalk>(PadWalk::Parse(step.text, error).value_or(std::vector<PadWalk::Move>{}));
    // Keeps the headless player from making choices of its own during the walk. It must be undone
    // by EndPadWalk on both ways out below.
    player_.LeaveChoicesToPad(true);
  }
  if (!pad_->Done()) {
    pad_->Update();
    return false;
  }
  if (!pressed_) {
    LN_LoadingScreen* screen = LN_LoadingScreen::Instance();
    if (!screen || !screen->Enabled) {
      EndPadWalk();
      return true;
    }
    // The walk pressed Start: the driver takes the wheel once the car stands in the race.
    start_ = std::make_unique<MapStart>(engine::EncryptedPrefs::GetString(LN_MainMenuHandler::SelectedSceneKey, ""));
    pressed_ = true;
  }
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  if (!race || !race->player || !race->gameStarted) return false;
  EndPadWalk();
  return true;
}

// Skips the remaining steps by pointing next_ at the last one, and relies on Run returning true so
// that Update steps past it.
void SessionScript::Fail(const Step& step, const std::string& why) {
  std::printf("%s\n", engine::Format("Session: step on line {0} cannot be done: {1}.", step.line, why).c_str());
  failed_ = true;
  next_ = steps_.size() - 1;
}

bool SessionScript::PressWipers(const Step& step) {
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  if (!race || !race->player) {
    Fail(step, "there is no race whose wipers to switch");
    return true;
  }
  // The step waits out the count-down, but a missing race fails it at once, so it belongs after a
  // start step.
  if (!race->gameStarted) return false;  // the count-down is still on
  engine::vehicle::VehicleDashboardButton* button = nullptr;
  for (auto* candidate : engine::FindObjectsOfType<engine::vehicle::VehicleDashboardButton>())
    if (candidate->buttonType == engine::vehicle::VehicleDashboardButton::ButtonType::Wipers) button = candidate;
  engine::Transform* parent = button ? button->transform()->parent() : nullptr;
  // Press takes a root object and a button's name, so the button is reached through its parent.
  if (!parent || !HeadlessPlayer::Press(parent->gameObject(), button->gameObject()->name())) {
    Fail(step, "the dashboard shows no wipers button");
    return true;
  }
  if (const auto* wipers = race->player->GetComponentInChildren<WiperAutoController>())
    std::printf("Wipers switch: %s.\n", wipers->currentUserMode == WiperAutoController::UserWiperMode::Auto ? "auto" : "off");
  return true;
}

// Takes two calls: the first presses and the second reports the step done, so that the frame
// between them can act on the press.
bool SessionScript::ChangeView(const Step& step) {
  if (pressed_) return true;  // the press landed in the frame just run
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  if (!race || !race->player || !race->gameStarted) {
    Fail(step, "there is no race whose view to change");
    return true;
  }
  pressed_ = true;
  // A paused race changes view through the pause menu. Otherwise the driver taps the c key, which
  // works only when it drives by keyboard; with a pad the step fails.
  if (race->paused) {
    HeadlessPlayer::Press(PauseButtons(), "Camera");
    return false;
  }
  HeadlessDriver* driver = start_ ? &start_->driver() : nullptr;
  if (!driver || driver->device() != HeadlessDriver::Device::Keyboard) {
    Fail(step, "the camera key is on the keyboard and the car is driven with a pad");
    return true;
  }
  std::printf("Player presses \"Camera\".\n");
  driver->Tap("c");
  return false;
}

// Clearing pad_ lets the next pad step build its own walk, and the headless player makes its own
// choices again.
void SessionScript::EndPadWalk() {
  pad_.reset();
  player_.LeaveChoicesToPad(false);
}
