#include "Options.h"

#include <charconv>

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string HelpText() {
  return "Usage: moonlane [options]\n"
         "Runs Moonlane headless: boots the start scene, runs the player loop and prints the game's log.\n"
         "\n"
         "Options:\n"
         "  --frames N        stop after N frames\n"
         "  --seconds S       stop after S seconds of game-loop time\n"
         "  --fps F           frames per second of the fixed frame step (default 60)\n"
         "  --realtime        pace frames by the wall clock instead of running as fast as possible\n"
         "  --data-dir DIR    where preferences and photos live (default $MOONLANE_DATA_DIR,\n"
         "                    else $XDG_DATA_HOME/moonlane or ~/.local/share/moonlane)\n"
         "  --allowed-versions LIST  the remote configuration's allowed app versions,\n"
         "                    comma-separated (\"\" allows every version)\n"
         "  --remote-config-delay S  seconds the remote configuration takes to answer\n"
         "                    (the version check gives up after 7)\n"
         "  --remote-config-fail  the remote configuration cannot be fetched\n"
         "  --gpu NAME        the device's GPU name (picks the default quality tier)\n"
         "  --help            print this text\n"
         "\n"
         "Without --frames or --seconds the program runs until the game quits.\n"
         "Every popup the game shows is printed; a popup with a single button is pressed after 1 s.\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--realtime") {
      options.realtime = true;
    } else if (arg == "--frames") {
      const std::string* v = value();
      int frames = 0;
      if (!v || !ParseNumber(*v, frames) || frames < 0) {
        if (v) error = "--frames needs a whole number >= 0";
        return std::nullopt;
      }
      options.frames = frames;
    } else if (arg == "--seconds") {
      const std::string* v = value();
      double seconds = 0;
      if (!v || !ParseNumber(*v, seconds) || !(seconds >= 0)) {
        if (v) error = "--seconds needs a number >= 0";
        return std::nullopt;
      }
      options.seconds = seconds;
    } else if (arg == "--fps") {
      const std::string* v = value();
      double fps = 0;
      if (!v || !ParseNumber(*v, fps) || !(fps > 0 && fps <= 1000)) {
        if (v) error = "--fps needs a number between 0 and 1000";
        return std::nullopt;
      }
      options.frameDelta = static_cast<float>(1.0 / fps);
    } else if (arg == "--allowed-versions") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      std::vector<std::string> versions;
      size_t start = 0;
      while (start <= v->size() && !v->empty()) {
        size_t comma = v->find(',', start);
        std::string item = v->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!item.empty()) versions.push_back(item);
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      options.allowedVersions = versions;
    } else if (arg == "--remote-config-delay") {
      const std::string* v = value();
      double seconds = 0;
      if (!v || !ParseNumber(*v, seconds) || !(seconds >= 0 && seconds <= 3600)) {
        if (v) error = "--remote-config-delay needs a number of seconds between 0 and 3600";
        return std::nullopt;
      }
      options.remoteConfigDelay = static_cast<float>(seconds);
    } else if (arg == "--remote-config-fail") {
      options.remoteConfigFail = true;
    } else if (arg == "--gpu") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      options.gpuName = *v;
    } else if (arg == "--data-dir") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      options.dataDir = *v;
    } else {
      error = "unknown option " + arg + " (see --help)";
      return std::nullopt;
    }
  }
  return options;
}
