/*
 * Plays a list of gamepad moves into the menus through a pad device it adds to the input system,
 * and prints what each move did. Parse turns the words into moves, and every Update call then
 * carries the current move one frame further: wait for a settled screen, press, hold, release,
 * rest, wait again, report. The focus and whether it was visible are noted just before the press,
 * because the press itself can change both and the report needs the earlier state. The free
 * helpers only read the game: focus, slider, carousel, popup, loading screen and the stored
 * choices.
 */
#include "PadWalk.h"

#include <array>
#include <cstdio>

#include "DroneFlightSteps.h"
#include "ShowroomScript.h"
#include "account/CarManager.h"
#include "account/PlayerCars.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "input/UiNavigationScope.h"
#include "input/UiNavigationService.h"
#include "menu/LN_LoadingScreen.h"
#include "menu/LN_MainMenuHandler.h"
#include "race/LN_GamePlayHandler.h"
#include "tuning/UIController.h"
#include "ui/CarouselNavigation.h"
#include "ui/CarouselScrollView.h"
#include "ui/Popup.h"
#include "ui/PopupButton.h"

namespace {

using Move = PadWalk::Move;

struct Word {
  std::string_view word;
  Move move;
};

constexpr std::array kWords{Word{"up", Move::Up},         Word{"down", Move::Down},     Word{"left", Move::Left},
                            Word{"right", Move::Right},   Word{"submit", Move::Submit}, Word{"cancel", Move::Cancel}};

// Frames a control is held, then frames it rests before the next move: well under the half
// second after which a held direction repeats.
constexpr int kHeldFrames = 2;
constexpr int kRestFrames = 2;

const char* NameOf(Move move) {
  switch (move) {
    case Move::Up: return "Up";
    case Move::Down: return "Down";
    case Move::Left: return "Left";
    case Move::Right: return "Right";
    case Move::Submit: return "Submit";
    case Move::Cancel: return "Cancel";
  }
  return "?";
}

// A popup's buttons are copies of one template: they go by their labels.
std::string Focused() {
  // An empty result means that nothing is selected, and Report relies on that to say there is
  // nothing to focus. A popup button without a title falls back to the object's name.
  engine::EventSystem* events = engine::EventSystem::current();
  engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  if (!selected) return {};
  auto* answer = selected->GetComponent<PopupSystem::PopupButton>();
  return answer && answer->_title ? answer->_title->text() : selected->name();
}

engine::GameObject* Selected() {
  engine::EventSystem* events = engine::EventSystem::current();
  return events ? events->currentSelectedGameObject() : nullptr;
}

// A slider under the focus takes left and right as changes of its value, the drone's look
// carousel as steps from look to look.
std::string SliderValue() {
  engine::GameObject* selected = Selected();
  // The look is tried first. If no look can be described, the code goes on to the slider, so a
  // selected object with neither gives an empty string.
  if (selected && selected->GetComponent<CarouselScroll::CarouselNavigation>()) {
    const std::string look = DroneFlightSteps::DescribeLook();
    if (!look.empty()) return " on " + look;
  }
  auto* slider = selected ? selected->GetComponent<engine::Slider>() : nullptr;
  // The leading space lets Report append the text right after the closing quote: a value of 0.5
  // becomes " at 0.50".
  return slider ? engine::Format(" at {0:F2}", slider->value()) : std::string();
}

// A carousel stepped by the pad glides to its next item before it rests there.
bool CarouselMoving() {
  engine::GameObject* selected = Selected();
  auto* view = selected ? selected->GetComponent<CarouselScroll::CarouselScrollView>() : nullptr;
  return view && view->IsMoving();
}

// A player waits for the shown car to stand and for notices to be acknowledged (a question is
// the pad's to answer); before a press, also for the loading screen to lift.
bool ScreenSettled(bool beforePress) {
  PopupSystem::Popup* popup = PopupSystem::Popup::Instance();
  const PopupSystem::PopupData* shown = popup ? popup->currentPopup() : nullptr;
  // Fewer than two buttons makes the popup a notice, which holds the walk until it is gone. With
  // two or more it is a question, and the walk must go on because one of its own moves has to
  // answer it.
  if (shown && shown->buttons.size() < 2) return false;
  LN_LoadingScreen* loading = LN_LoadingScreen::Instance();
  // After a press the loading screen is not waited for, so a move that brings it up is still
  // reported while it shows.
  if (beforePress && loading && loading->Enabled) return false;
  if (CarouselMoving()) return false;
  LN_MainMenuHandler* menu = LN_MainMenuHandler::Instance();
  // Without a main menu no car can be loading, so the walk also runs over the race.
  return !menu || !menu->loadingCar;
}

std::string MenuChoices() {
  // Over the race, the drone HUD's own choice.
  if (!LN_MainMenuHandler::Instance()) {
    // An empty description falls through to the stored choices below, so the report still has
    // something to say.
    std::string hud = DroneFlightSteps::DescribeHud();
    if (!hud.empty()) return "drone " + hud;
  }
  std::string text;
  if (LN_MainMenuHandler* menu = LN_MainMenuHandler::Instance()) {
    auto catalogue = PlayerCars::Instance();
    const PlayerCars::Cars* row = catalogue ? catalogue->Row(menu->carIndex) : nullptr;
    bool owned = CarManager::Instance()->IsOwned(menu->carIndex);
    text += "showing " + ShowroomScript::CarName(menu->carIndex) +
            (owned || !row ? std::string(" (owned)") : engine::Format(" ($ {0:F0})", row->price)) + "; ";
  }
  const int mode = engine::EncryptedPrefs::GetInt(LN_GamePlayHandler::SelectedModeIndexKey, 0);
  // The stored number is cast to the enum only within 0 to Freeroam. Anything else, such as -1, is
  // printed as the bare number.
  std::string modeName = mode >= 0 && mode <= static_cast<int>(LN_GamePlayHandler::Mode::Freeroam)
                             ? std::string(LN_GamePlayHandler::ModeName(static_cast<LN_GamePlayHandler::Mode>(mode)))
                             : std::to_string(mode);
  text += "selected car " +
          ShowroomScript::CarName(engine::PlayerPrefs::GetInt(LN_GamePlayHandler::SelectedPlayerCarIndexKey, 0));
  text += "; map \"" + engine::EncryptedPrefs::GetString(LN_MainMenuHandler::SelectedSceneKey, "") + "\" (" + modeName +
          ")";
  // While the pad walks the garage, what it edits and what that costs.
  GameInput::UiNavigationScope* active = GameInput::UiNavigationService::Active();
  auto* shop = active ? active->GetComponent<TuningShop::UIController>() : nullptr;
  // Each part is tested before it is read, so a garage panel that lacks its label or its first
  // price text leaves the garage out of the line.
  if (shop && shop->selectionText && !shop->_priceTexts.empty() && shop->_priceTexts.front())
    text += "; garage on \"" + shop->selectionText->text() + "\", total " + shop->_priceTexts.front()->text();
  return text;
}

}  // namespace

// All or nothing: the first unknown word drops the moves found so far and sets `error`, which
// stays untouched on success. Words must match exactly, in lower case, with blanks or tabs between
// them.
std::optional<std::vector<Move>> PadWalk::Parse(std::string_view words, std::string& error) {
  std::vector<Move> moves;
  while (!words.empty()) {
    size_t start = words.find_first_not_of(" \t");
    // Only blanks are left. "up  " ends here after its one move, and a text of blanks alone
    // reaches the empty check below.
    if (start == std::string_view::npos) break;
    words.remove_prefix(start);
    // For the last word find_first_of gives npos, and substr then takes all that remains. In
    // "right submit" the first pass takes "right" and leaves " submit", whose blank the next pass
    // strips.
    std::string_view word = words.substr(0, words.find_first_of(" \t"));
    words.remove_prefix(word.size());
    const Word* known = nullptr;
    for (const Word& w : kWords)
      if (w.word == word) known = &w;
    if (!known) {
      error = "unknown pad move \"" + std::string(word) + "\" (up, down, left, right, submit or cancel)";
      return std::nullopt;
    }
    moves.push_back(known->move);
  }
  if (moves.empty()) {
    error = "pad needs at least one move";
    return std::nullopt;
  }
  return moves;
}

// The device lives exactly as long as this object. Copying is deleted in the class because two
// owners would both remove the same pad.
PadWalk::PadWalk(std::vector<Move> moves)
    : pad_(engine::input::InputSystem::AddDevice<engine::input::Gamepad>()), moves_(std::move(moves)) {}

PadWalk::~PadWalk() { engine::input::InputSystem::RemoveDevice(pad_); }

// A release writes the neutral value to the same control that the press used, so both calls must
// be given the same move. For Down the released value is -0.0, which compares equal to 0.
void PadWalk::Press(Move move, bool down) {
  const float on = down ? 1.0f : 0.0f;
  switch (move) {
    case Move::Up: pad_->SetControl("dpad", engine::Vector2{0, on}); break;
    case Move::Down: pad_->SetControl("dpad", engine::Vector2{0, -on}); break;
    case Move::Left: pad_->SetControl("dpad", engine::Vector2{-on, 0}); break;
    case Move::Right: pad_->SetControl("dpad", engine::Vector2{on, 0}); break;
    case Move::Submit: pad_->SetControl("buttonSouth", on); break;
    case Move::Cancel: pad_->SetControl("buttonEast", on); break;
  }
}

// With two held and two resting frames, call 1 presses (frame_ goes from -1 to 0), call 3 releases
// (frame_ 2) and call 5 reports at the earliest (frame_ 4). The next move is pressed on call 6 or
// later, since each call handles one move at most.
void PadWalk::Update() {
  if (Done()) return;
  const Move move = moves_[next_];
  if (frame_ < 0) {
    // frame_ stays at -1 while waiting, so the same move is tried again on the next call.
    if (!ScreenSettled(true)) return;
    // Both must be read before the press: a submit may open another screen, and a first move on a
    // hidden focus makes it visible.
    wasShown_ = GameInput::UiNavigationService::Shown();
    pressedOn_ = Focused();
    Press(move, true);
  }
  ++frame_;
  // Tested for equality so that the release is sent once, although frame_ keeps growing while the
  // screen settles.
  if (frame_ == kHeldFrames) Press(move, false);
  if (frame_ < kHeldFrames + kRestFrames || !ScreenSettled(false)) return;
  Report(move);
  frame_ = -1;
  ++next_;
}

void PadWalk::Report(Move move) const {
  const std::string name = NameOf(move);
  // These two moves act on something, so the line tells what they were pressed on and the choices
  // that hold afterwards. The directions below tell where the focus is now.
  if (move == Move::Submit || move == Move::Cancel) {
    // Submit on a hidden focus only shows it; Cancel acts either way.
    if (move == Move::Submit && !wasShown_) std::printf("Pad %s: shows the focus on \"%s\".\n", name.c_str(), Focused().c_str());
    else std::printf("Pad %s on \"%s\": %s.\n", name.c_str(), pressedOn_.c_str(), MenuChoices().c_str());
    return;
  }
  const std::string focus = Focused();
  if (focus.empty()) std::printf("Pad %s: nothing to focus.\n", name.c_str());
  else if (!wasShown_) std::printf("Pad %s: shows the focus on \"%s\".\n", name.c_str(), focus.c_str());
  else std::printf("Pad %s: focus on \"%s\"%s.\n", name.c_str(), focus.c_str(), SliderValue().c_str());
}
