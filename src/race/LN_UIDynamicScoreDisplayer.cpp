/*
 * Adds up near-miss scores and shows the sum on a panel that eases between two positions. Each
 * score restarts the timer, and Update both runs it down and picks the panel's target from it. The
 * timer uses scaled time, so the pop-up slows down with the game.
 */
#include "race/LN_UIDynamicScoreDisplayer.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/LN_PlayerHandler.h"

namespace {
engine::Ref<LN_UIDynamicScoreDisplayer> instance;
const bool registered = engine::OnReset([] { instance.reset(); });
}  // namespace

LN_UIDynamicScoreDisplayer* LN_UIDynamicScoreDisplayer::Instance() {
  if (!instance) instance = engine::FindObjectOfType<LN_UIDynamicScoreDisplayer>();
  return instance.get();
}

void LN_UIDynamicScoreDisplayer::OnEnable() { LN_PlayerHandler::OnNearMiss.Add(this, &LN_UIDynamicScoreDisplayer::NearMiss); }
void LN_UIDynamicScoreDisplayer::OnDisable() {
  LN_PlayerHandler::OnNearMiss.Remove(this, &LN_UIDynamicScoreDisplayer::NearMiss);
}
void LN_UIDynamicScoreDisplayer::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void LN_UIDynamicScoreDisplayer::Start() {
  if (scorePanel) scorePanel->SetAnchoredPosition(disabledPosition);
  timer = 0;
}

void LN_UIDynamicScoreDisplayer::NearMiss(LN_PlayerHandler*, int score, Side side) {
  // Any value outside the three named sides is ignored.
  if (side != Side::Left && side != Side::Right && side != Side::Center) return;
  DisplayScore(score, 0);
}

void LN_UIDynamicScoreDisplayer::DisplayScore(int score, float) {
  // A full lifeTime again for every score: +50 and then +30 a second later shows +80.
  timer = lifeTime;
  scoreSum += score;
  if (scoreText) scoreText->SetText(engine::Format("+{0}", scoreSum));
}

void LN_UIDynamicScoreDisplayer::Update() {
  float dt = engine::Time::deltaTime();
  // The sum is cleared one frame after the timer reaches 0. The text isn't touched, so the last
  // figure stays readable while the panel slides out.
  if (timer > 0)
    timer = std::clamp(timer - dt, 0.0f, lifeTime);
  else
    scoreSum = 0;
  if (!scorePanel) return;
  engine::Vector2 target = timer > 0 ? enabledPosition : disabledPosition;
  // Covers a share of the remaining way each frame; the clamp stops frames longer than 0.125 s
  // from overshooting.
  scorePanel->SetAnchoredPosition(
      engine::Vector2::Lerp(scorePanel->anchoredPosition(), target, engine::Mathf::Clamp01(8 * dt)));
}
