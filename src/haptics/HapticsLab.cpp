/*
 * Draws an on-screen panel that fires vibrations and edits the live tuning. Update samples the
 * pointer into a single press edge and renews the test loop's request; OnGUI then draws in panel
 * units, and Button matches that press to a rectangle by itself. A hit changes a field or calls an
 * action at once. The loop buttons only set fields, which the next Update sends on, while the
 * knobs write into the shared settings object and drop the provider's cached waveforms.
 */
#include "haptics/HapticsLab.h"

#include <algorithm>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/input/InputControl.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Screen.h"
#include "haptics/HapticEffect.h"
#include "haptics/HapticLoop.h"
#include "haptics/HapticsSettings.h"
#include "haptics/MobileHapticsProvider.h"

namespace Corvane {

using engine::GUI;
using engine::Rect;

namespace {

// Positions are in panel units, before the GUI scale. The knob count must match the knob calls in
// DrawKnobs, because OnGUI places the last line below them: 389.6 + 5 * 38 = 579.6.
constexpr float kLeft = 12;
constexpr float kKnobsTop = 389.6f;
constexpr float kKnobStep = 38;
constexpr int kKnobs = 5;

// Column i of a row of six; `span` columns wide.
Rect Column(float iw, int i, float y, int span = 1) {
  // The 20 is the five gaps of 4 between six columns. With iw 452 a column is 72 wide, column 1
  // starts at 12 + 76 = 88, and a span of 2 is 72 * 2 + 4 = 148.
  const float bw = (iw - 20) / 6;
  return {kLeft + i * (bw + HapticsLab::Gap), y, bw * span + HapticsLab::Gap * (span - 1), HapticsLab::Row};
}

}  // namespace

// Asked by OnGUI alone: Update goes on reading the pointer and renewing the loop while the panel
// is not drawn.
bool HapticsLab::Visible() const { return alwaysShow || engine::Application::isEditor(); }

// Takes the same starting value as the provider's own setup, including true without an asset, so
// the button's label agrees with it.
void HapticsLab::Start() {
  const HapticsSettings* settings = Haptics::Settings();
  touchUsage = settings ? settings->androidTouchUsage : true;
}

// The drawer captures this object, so OnDisable has to remove it before the component can go away.
void HapticsLab::OnEnable() { drawer_ = GUI::AddDrawer([this] { OnGUI(); }); }

void HapticsLab::OnDisable() {
  GUI::RemoveDrawer(drawer_);
  drawer_ = 0;
  // Clearing the flag keeps a later enable from resuming the loop; the stop uses the same priority
  // 0 as the request in Update.
  loopOn = false;
  Haptics::StopLoop(0);
}

void HapticsLab::Update() {
  ReadPointer();
  // A loop request lasts only while it is renewed, so it is sent each frame; changes to level,
  // sharpness or rate go out with the next one.
  if (loopOn) Haptics::SetLoop(HapticLoop(loopLevel, loopSharpness, loopHz), 0);
}

// Reduces touch or mouse to one position and one press edge per frame. A held touch wins; the
// mouse is read when there is no touchscreen or no finger is down.
void HapticsLab::ReadPointer() {
  using engine::input::InputControl;
  const InputControl* press = nullptr;
  const InputControl* position = nullptr;
  if (auto* touch = engine::input::Touchscreen::current()) {
    press = touch->TryGetChildControl("primaryTouch/press");
    position = touch->TryGetChildControl("primaryTouch/position");
  }
  if (!press || !press->isPressed()) {
    press = position = nullptr;
    if (auto* mouse = engine::input::Mouse::current()) {
      press = mouse->TryGetChildControl("leftButton");
      position = mouse->TryGetChildControl("position");
    }
  }
  if (!press || !press->isPressed()) {
    // Forgetting the press on release is what lets the next one count as new.
    wasPressed_ = pressedThisFrame_ = consumed_ = false;
    return;
  }
  pointer_ = position->ReadVector2();
  // True on the first frame of a press only: held over frames 10 to 12, it is set in frame 10, so
  // holding a "+5" button adds 5 once.
  pressedThisFrame_ = !wasPressed_;
  wasPressed_ = true;
  consumed_ = false;
}

bool HapticsLab::Button(const Rect& rect, const std::string& text) {
  GUI::Button(rect, text);
  // The result of GUI::Button is ignored in favour of the sampled press. Testing on Repaint alone
  // keeps passes for other events from firing the same press again.
  if (GUI::currentEvent() != engine::GUIEventType::Repaint || !pressedThisFrame_ || consumed_) return false;
  // The pointer counts y up from the bottom in pixels, the panel down from the top in scaled
  // units. On a screen 1800 high at scale 2, pointer (100, 1700) becomes (50, 50).
  const engine::Vector2 panel(pointer_.x / scale_, (static_cast<float>(engine::Screen::height()) - pointer_.y) / scale_);
  if (!rect.Contains(panel)) return false;
  // Taken by the first button that matches, so one press cannot fire two actions in the same pass.
  consumed_ = true;
  return true;
}

void HapticsLab::OnGUI() {
  if (!Visible()) return;
  // The panel is laid out for a height of 900: 1800 pixels give scale 2, and smaller screens stay
  // at 1. Button divides by the same value, so it is set before any button is drawn.
  scale_ = std::max(1.0f, static_cast<float>(engine::Screen::height()) / 900);
  GUI::SetScale(scale_);
  if (!open) {
    if (Button({Pad, Pad, 70, Row}, "Lab")) open = true;
    return;
  }
  // The width shrinks on narrow screens: 800 pixels at scale 2 leave 400 - 16 = 384.
  const float w = std::min(460.0f, static_cast<float>(engine::Screen::width()) / scale_ - 16);
  const float iw = w - 8;
  GUI::Box({Pad, Pad, w, 578}, "");
  GUI::Label({kLeft, 12, iw - 76, Row}, "Haptics Lab", {16, true, false});
  // The rest of the panel is still drawn in this pass; the consumed press keeps the other buttons
  // quiet.
  if (Button({iw - 64, 12, 76, Row}, "Hide")) open = false;
  GUI::Label({kLeft, 46, iw, 68}, MobileHapticsProvider::Capabilities(), {12, false, true});
  DrawRaw(iw);
  DrawEffects(iw);
  DrawLoop(iw);
  DrawKnobs(iw, kKnobsTop);
  GUI::Label({kLeft, kKnobsTop + kKnobs * kKnobStep, iw, 24}, last);
}

void HapticsLab::DrawRaw(float iw) {
  GUI::Label({kLeft, 114, iw, 24}, engine::Format("Raw: {0} ms @ {1}", durationMs, amplitude));
  for (int i = 0; i < 4; ++i)
    if (Button(Column(iw, i, 137.8f), engine::Format("{0} ms", DurationPresets[i]))) durationMs = DurationPresets[i];
  // Duration stays within 1 to 500 and amplitude within 1 to 255. Clamping shifts the grid: 5 ms
  // minus 5 becomes 1, and the next "+5" gives 6.
  if (Button(Column(iw, 4, 137.8f), "-5")) durationMs = std::max(1, durationMs - 5);
  if (Button(Column(iw, 5, 137.8f), "+5")) durationMs = std::min(500, durationMs + 5);
  for (int i = 0; i < 4; ++i)
    if (Button(Column(iw, i, 175.8f), engine::Format("@{0}", AmplitudePresets[i]))) amplitude = AmplitudePresets[i];
  if (Button(Column(iw, 4, 175.8f), "-10")) amplitude = std::max(1, amplitude - 10);
  if (Button(Column(iw, 5, 175.8f), "+10")) amplitude = std::min(255, amplitude + 10);
  // Three buttons with two gaps: at iw 452 each is 148 wide, the same as two of the six columns
  // and their gap.
  const float cw = (iw - 8) / 3;
  auto third = [&](int i) { return Rect(kLeft + i * (cw + Gap), 213.8f, cw, Row); };
  if (Button(third(0), "One-shot")) Raw(true);
  if (Button(third(1), "Waveform")) Raw(false);
  if (Button(third(2), std::string("Touch usage: ") + (touchUsage ? "ON" : "OFF"))) ToggleTouchUsage();
}

void HapticsLab::DrawEffects(float iw) {
  using E = Haptics::Effect;
  struct Choice {
    const char* label;
    E effect;
    float strength;
  };
  // Six entries fill one row; the loop below counts to the same six.
  static constexpr Choice choices[] = {{"Tick ×0.1", E::Tick, 0.1f}, {"Tick", E::Tick, 1},   {"Thunder", E::Thunder, 1},
                                       {"Click", E::Click, 1},       {"Heavy", E::HeavyClick, 1}, {"Thud", E::Thud, 1}};
  for (int i = 0; i < 6; ++i)
    if (Button(Column(iw, i, 251.8f), choices[i].label)) PlayEffect(choices[i].effect, choices[i].strength);
}

void HapticsLab::DrawLoop(float iw) {
  GUI::Label({kLeft, 289.8f, iw, 24},
             loopOn ? engine::Format("Loop: {0:0} Hz, level {1:0.00}, sharp {2:0.00}", loopHz, loopLevel, loopSharpness)
                    : std::string("Loop: off"));
  for (int i = 0; i < 4; ++i)
    if (Button(Column(iw, i, 313.6f), engine::Format("{0} Hz", LoopRates[i]))) StartLoop(LoopRates[i]);
  // The level stops at 0.1, while sharpness may go down to 0.
  if (Button(Column(iw, 4, 313.6f), "Lvl -")) loopLevel = std::clamp(loopLevel - 0.1f, 0.1f, 1.0f);
  if (Button(Column(iw, 5, 313.6f), "Lvl +")) loopLevel = std::clamp(loopLevel + 0.1f, 0.1f, 1.0f);
  if (Button(Column(iw, 0, 351.6f), "Sh -")) loopSharpness = std::clamp(loopSharpness - 0.2f, 0.0f, 1.0f);
  if (Button(Column(iw, 1, 351.6f), "Sh +")) loopSharpness = std::clamp(loopSharpness + 0.2f, 0.0f, 1.0f);
  if (Button(Column(iw, 2, 351.6f, 2), "Stop loop")) StopTestLoop();
}

void HapticsLab::DrawKnobs(float iw, float y) {
  HapticsSettings* settings = Haptics::Settings();
  if (!settings) {
    GUI::Label({kLeft, y, iw, Row}, "No HapticsSettings in Resources.");
    return;
  }
  // One row per knob: its value, and "-" and "+" at the right edge.
  auto knob = [&](const char* name, auto& field, auto step, auto lo, auto hi, const char* format) {
    GUI::Label({kLeft, y, iw - 132, Row}, engine::Format(std::string("{0}: {1:") + format + "}", name, field));
    // Step and limits must have the field's own type, since std::clamp deduces a single type for
    // its three arguments.
    if (Button({iw - 120, y, 64, Row}, "-")) {
      field = std::clamp(field - step, lo, hi);
      KnobChanged();
    }
    if (Button({iw - 52, y, 64, Row}, "+")) {
      field = std::clamp(field + step, lo, hi);
      KnobChanged();
    }
    // The captured y moves down a row, so the order of the calls below is the order on screen.
    y += kKnobStep;
  };
  knob("gain", settings->androidGain, 0.1f, 0.0f, 1.0f, "0.00");
  knob("gamma", settings->androidGamma, 0.25f, 0.25f, 3.0f, "0.00");
  knob("sharp ms", settings->androidSharpTransientMs, 2, 2, 60, "0");
  // From 25 the steps down are 20, 15, 10, 5 and then 2, where the clamp holds; the next step up
  // gives 7.
  knob("soft ms", settings->androidSoftTransientMs, 5, 2, 100, "0");
  knob("level shortens pulse", settings->androidLevelShortensPulse, 0.25f, 0.0f, 1.0f, "0.00");
}

// Cached waveforms are looked up by pattern and strength, not by tuning, so without clearing them
// a replayed effect would keep its old feel.
void HapticsLab::KnobChanged() {
  MobileHapticsProvider::ClearCache();
  last = "tuning changed, cache cleared";
}

// Goes straight to the provider instead of through Haptics::Play.
void HapticsLab::Raw(bool oneShot) {
  MobileHapticsProvider::PlayRaw(durationMs, amplitude, oneShot);
  last = engine::Format("{0}{1} ms @ {2}", oneShot ? "one-shot " : "waveform ", durationMs, amplitude);
}

void HapticsLab::PlayEffect(Haptics::Effect effect, float strength) {
  std::shared_ptr<HapticEffect> resolved = Haptics::EffectFor(effect);
  if (!resolved) return;
  // A copy leaves the shared effect untouched. The given strength replaces the effect's own
  // instead of scaling it, and interval 0 lets quick presses repeat. At strength 1 the shared
  // effect plays with its own strength and interval.
  if (strength < 1) resolved = std::make_shared<HapticEffect>(resolved->pattern, strength, 0.0f);
  Haptics::Play(resolved);
  last = engine::Format("{0} ×{1:0.00}", Haptics::EffectName(effect), strength);
}

void HapticsLab::ToggleTouchUsage() {
  touchUsage = !touchUsage;
  // Changes the provider's choice; the settings asset keeps its value.
  MobileHapticsProvider::SetTouchUsage(touchUsage);
  last = std::string("touch usage ") + (touchUsage ? "on" : "off");
}

void HapticsLab::StartLoop(float rate) {
  // Also serves to change the rate of a running loop; Update makes the request.
  loopOn = true;
  loopHz = rate;
  last = engine::Format("loop {0} Hz", rate);
}

void HapticsLab::StopTestLoop() {
  // The flag goes first, or the next Update would ask for the loop again.
  loopOn = false;
  Haptics::StopLoop(0);
  last = "loop stopped";
}

}  // namespace Corvane
