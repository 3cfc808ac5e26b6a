#pragma once

#include <array>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "SettingsScript.h"
#include "engine/services/AndroidVibrator.h"

/// What the command line asked of the program.
struct Options {
  std::optional<int> frames;
  std::optional<double> seconds;
  std::optional<std::string> dataDir;
  float frameDelta = 1.0f / 60.0f;
  /// The remote configuration's allowed versions (comma-separated; empty = every version).
  std::optional<std::vector<std::string>> allowedVersions;
  std::optional<float> remoteConfigDelay;
  bool remoteConfigFail = false;
  std::optional<std::string> gpuName;
  /// The device's graphics API ("Vulkan", "OpenGLES3").
  std::optional<std::string> graphicsApi;
  /// A map of the "Map List" to start as soon as the main menu is up.
  std::optional<std::string> map;
  /// A catalogue car to step to in the showroom once the main menu is up.
  std::optional<std::string> car;
  /// Press Buy on the shown car; the headless player confirms the purchase.
  bool buy = false;
  /// Press Select on the shown car.
  bool select = false;
  /// Garage steps on the shown car after the showroom steps: body paint (0-255 each), rim index,
  /// buying the changes, and printing the car's tuning.
  std::optional<std::array<int, 3>> paint;
  std::optional<int> rims;
  bool buyTuning = false;
  bool garage = false;
  /// Money added to the balance before the menu opens.
  std::optional<int> grantMoney;
  /// What the player types on the first start's nickname screen (default: NicknameScript's).
  std::optional<std::string> nickname;
  /// Kilometres added to the distance driven in all before the menu opens (maps unlock by it).
  std::optional<float> grantDistanceKm;
  bool realtime = false;
  /// Seconds of driving in the plain test scene instead of booting the game.
  std::optional<double> driveTest;
  /// The headless driver uses a gamepad instead of the keyboard.
  bool drivePad = false;
  /// The phone's control scheme the headless player drives with ("touch", "tilt", "wheel", "joystick").
  std::optional<std::string> controls;
  /// The driver runs into the traffic ahead instead of dodging it.
  bool ram = false;
  /// The device clock's local date and time ("YYYY-MM-DD" or "YYYY-MM-DDTHH:MM").
  std::optional<std::tm> deviceDate;
  /// Settings changed on the menu's settings screen once the menu is the player's.
  std::vector<SettingChange> settings;
  /// A session script to play (one step a line, see --help).
  std::optional<std::string> session;
  /// Seeds the game's random generator; with a fixed --device-date a session replays byte for byte.
  std::optional<int> seed;
  /// The phone's vibrator; none: the phone cannot vibrate.
  std::optional<engine::VibratorDevice> vibrator;
  /// Scripted players that go online with the player (PeerCrowd).
  /// Processor pressure the adaptive-performance service reports from the start.
  std::optional<int> cpuPressure;
  /// A recording run: the pipeline-state tracing tools run.
  bool tracePso = false;
  int peers = 0;
  bool peersVoteKick = false;
  bool hostilePeer = false;
  /// HOST:PORT of a moonlane-service that online play goes to (none: the service in the program).
  std::optional<std::string> service;
  /// A PNG of the main camera's view, written when the run stops.
  std::optional<std::string> snapshot;
  /// Print the game's whole log, not only the player's view.
  bool fullLog = false;
  /// Print where the cars of an online room are, once a second of the service's clock.
  bool carLog = false;
  bool help = false;
};

/// One command-line option. The parser and the help text both read the table, so the two
/// cannot disagree.
struct OptionSpec {
  std::string_view name;
  /// The value's placeholder in the help text; empty for a flag, which takes none.
  std::string_view value;
  /// Stores the value (empty for a flag); false when the value is unfit.
  bool (*parse)(const std::string& value, Options& options);
  /// What a fit value is, for the error line ("a whole number >= 0"); unused by flags and
  /// options that take any text.
  std::string_view demand;
  /// The help line; '\n' continues it on an indented line.
  std::string_view help;
};

/// Every option, in the order --help lists them.
std::span<const OptionSpec> OptionTable();

/// Parses argv; on a bad option returns nullopt and writes why to `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

/// The text `--help` prints.
std::string HelpText();
