/*
 * Carries out one photo step over several frames. The caller's `pressed` flag tells the two phases
 * apart: until it is set, Run applies the choices and presses the shutter, and after that it polls
 * until the capture ends. The name of the last saved file, held in `last` between calls, shows
 * whether the shot produced a file of its own.
 */
#include "PhotoStep.h"

#include <cstdio>
#include <optional>
#include <string>

#include "HeadlessPlayer.h"
#include "drone/DroneManager.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/DataPaths.h"
#include "engine/ui/Canvas.h"
#include "photo/HighResPhotoTaker.h"

namespace {

using Corvane::Drone::DroneManager;
using Corvane::Drone::PostFX::HighResPhotoTaker;
using Corvane::Drone::PostFX::PhotoFormat;
using Corvane::Drone::PostFX::ResolutionMultiplier;

struct Choice {
  std::optional<ResolutionMultiplier> multiplier;
  std::optional<PhotoFormat> format;
};

// Empty text is valid and gives a choice with neither part set, which leaves the taker's settings
// as they are. "x2 png" sets both, while "x2 x4" is refused because it names two sizes.
std::optional<Choice> Choose(std::string_view text) {
  Choice choice;
  size_t at = 0;
  while (at < text.size()) {
    // Without another blank the word runs to the end of the text, and `at` then passes the size
    // and ends the loop. In "x2 png" the words end at 2 and 6, and `at` becomes 3, then 7.
    const size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    std::optional<ResolutionMultiplier> multiplier;
    std::optional<PhotoFormat> format;
    if (word == "x1") multiplier = ResolutionMultiplier::x1;
    else if (word == "x2") multiplier = ResolutionMultiplier::x2;
    else if (word == "x4") multiplier = ResolutionMultiplier::x4;
    else if (word == "jpg") format = PhotoFormat::Jpg;
    else if (word == "png") format = PhotoFormat::Png;
    else return std::nullopt;
    if ((multiplier && choice.multiplier) || (format && choice.format)) return std::nullopt;
    if (multiplier) choice.multiplier = multiplier;
    if (format) choice.format = format;
  }
  return choice;
}

// The saved photo of the shot just taken, to compare with the one before it.
std::string last;

}  // namespace

bool PhotoStep::Parse(std::string_view text) { return Choose(text).has_value(); }

bool PhotoStep::Run(std::string_view text, bool& pressed, std::string& why) {
  DroneManager* manager = DroneManager::instance();
  auto* taker = engine::FindObjectOfType<HighResPhotoTaker>();
  if (pressed) {
    if (taker && taker->IsCapturing()) return false;
    const HighResPhotoTaker::SavedPhoto saved = taker ? taker->LastSaved() : HighResPhotoTaker::SavedPhoto{};
    // The same name as before the press means that no new file came out of this capture. The step
    // still returns true, as it is over, with the reason in `why`.
    if (!taker || saved.fileName.empty() || saved.fileName == last) {
      why = "the photo was not saved";
      return true;
    }
    last = saved.fileName;
    std::printf("%s\n", engine::Format("[Photo] Saved {0} ({1}x{2} pixels, {3} bytes) in {4}", saved.fileName,
                                       saved.width, saved.height, static_cast<long long>(saved.bytes),
                                       engine::DataPaths::DataDir().string())
                            .c_str());
    return true;
  }
  if (!manager || !manager->Enabled() || !taker) {
    why = "the drone is not flying";
    return true;
  }
  const Choice choice = Choose(text).value_or(Choice{});
  if (choice.multiplier) taker->SetMultiplier(*choice.multiplier);
  if (choice.format) taker->format = *choice.format;
  // Has to be read before the press, since it is what the saved name is compared with once the
  // capture is over.
  last = taker->LastSaved().fileName;
  if (!manager->canvas || !HeadlessPlayer::Press(manager->canvas->gameObject(), "HUD/Shutter")) {
    why = "the drone HUD shows no shutter";
    return true;
  }
  // The press is expected to start the capture before it returns, so a taker that is idle here
  // took no photo.
  if (!taker->IsCapturing()) {
    why = "the shutter took no photo";
    return true;
  }
  pressed = true;
  return false;
}
