/*
 * Polls the race screen after each frame and prints a text only when it differs from the one
 * remembered. Empty texts are remembered too, so the same message is printed again after a gap.
 * The acceleration result comes through an event instead of polling.
 */
#include "HudReport.h"

#include <cstdio>

#include "ProgramLog.h"
#include "account/DistanceProgress.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "race/LN_CountDown.h"
#include "race/LN_UIDynamicScoreDisplayer.h"
#include "vehicle/ZeroTo100Calculator.h"

void HudReport::AfterFrame() {
  std::string count;
  if (LN_CountDown* countDown = LN_CountDown::Instance()) {
    if (countDown->goText && countDown->goText->activeInHierarchy())
      count = "GO!";
    else if (countDown->text && countDown->text->gameObject()->activeInHierarchy())
      count = countDown->text->text();
  }
  if (count != count_ && !count.empty()) std::printf("[HUD] Count-down: %s\n", count.c_str());
  count_ = count;

  std::string nearMiss;
  LN_UIDynamicScoreDisplayer* popup = LN_UIDynamicScoreDisplayer::Instance();
  if (popup && popup->timer > 0 && popup->scoreText) nearMiss = popup->scoreText->text();
  if (nearMiss != nearMiss_ && !nearMiss.empty()) std::printf("[HUD] Near miss: %s\n", nearMiss.c_str());
  nearMiss_ = nearMiss;

  if (ProgramLog::Full()) return;
  auto* timer = engine::FindObjectOfType<ZeroTo100Calculator>();
  // Subscribes once per calculator: without this check each frame would add another handler and
  // the result would print many times.
  if (!timer || timer == timer_.get()) return;
  timer_ = timer;
  // The handler captures nothing, so it does not depend on this report still existing.
  timer->RunCompleted.AddHandler(timer, [](float seconds) {
    std::printf("%s\n", engine::Format("{0} acceleration time: {1:F2} seconds",
                                       DistanceProgress::IsImperial() ? "0-60 mph" : "0-100 km/h", seconds)
                            .c_str());
  });
}
