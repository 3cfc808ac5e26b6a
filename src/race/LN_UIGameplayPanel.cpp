/*
 * Drives the race HUD from the run of the player who spawned last. The static spawn and death
 * events set or clear the player, and Update does nothing without one. Each frame it slides the
 * widgets, switches those that belong to a mode and rewrites the figures. Visibility goes through
 * RefreshContent, which combines what the race wants with what the drone view hides. Awake has to
 * record the resting positions before the first slide moves anything.
 */
#include "race/LN_UIGameplayPanel.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "race/LN_UI_GameplayNetplay.h"

using Mode = LN_GamePlayHandler::Mode;

namespace {

// The image a widget's label sits in: the nearest one above the label.
engine::Image* ParentImage(engine::Text* label) {
  if (!label) return nullptr;
  engine::Transform* parent = label->transform()->parent();
  // The search begins at the label's parent, so an Image on the label's own object is not picked.
  return parent ? parent->GetComponentInParent<engine::Image>(true) : nullptr;
}

// A missing image gives a default position, which moves nothing because SlideTowards returns early
// on a null rect.
engine::Vector2 PositionOf(engine::Image* image) {
  return image ? image->rectTransform()->anchoredPosition() : engine::Vector2{};
}

// Covers a share of the remaining way each frame, so the widget starts fast and eases in. With dt
// 0.02 the share is 0.1: a widget 500 units away is 450 away after one frame and 405 after two.
// From dt 0.2 on, the clamp makes it land exactly on the target instead of overshooting.
void SlideTowards(engine::RectTransform* rect, engine::Vector2 target, float dt) {
  if (!rect) return;
  rect->SetAnchoredPosition(engine::Vector2::Lerp(rect->anchoredPosition(), target, engine::Mathf::Clamp01(5 * dt)));
}

engine::RectTransform* RectOf(engine::Image* image) { return image ? image->rectTransform() : nullptr; }

engine::Vector2 Off(engine::Vector2 at, float dx) { return {at.x + dx, at.y}; }

void SetText(engine::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

// ShowModeWidgets calls this every frame, so SetActive is reached only when the state really
// changes.
void SwitchActive(engine::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace

void LN_UIGameplayPanel::Awake() {
  // Starts from the state set in the scene, so a drone event arriving before the first spawn does
  // not change what the race wants.
  gameplayWantsContent = content && content->activeSelf();
  comboMImage = ParentImage(combo.get());
  // The position is read from the image found just above, so the two lines cannot swap. It is the
  // on-screen resting place that every later slide is measured from.
  comboDefPos = PositionOf(comboMImage.get());
  highSpeedImage = ParentImage(highSpeed.get());
  highSpeedDefPos = PositionOf(highSpeedImage.get());
  oppositeDirectionImage = ParentImage(oppositeDirection.get());
  oppositeDirectionDefPos = PositionOf(oppositeDirectionImage.get());
  timeAttackImage = ParentImage(timeLeft.get());
  if (bombSlider) {
    bombRect = engine::RectTransform::Ensure(bombSlider->gameObject());
    bombDefPos = bombRect->anchoredPosition();
  }
  if (auto* netplay = GetComponentInChildren<LN_UI_GameplayNetplay>(true)) multiplayerPanel = netplay->gameObject();
}

void LN_UIGameplayPanel::OnEnable() {
  LN_GamePlayHandler::OnPlayerSpawned.Add(this, &LN_UIGameplayPanel::PlayerSpawned);
  LN_GamePlayHandler::OnPlayerDied.Add(this, &LN_UIGameplayPanel::PlayerDied);
}

// The events are static and do not belong to this panel, so each Add in OnEnable needs its
// matching Remove here.
void LN_UIGameplayPanel::OnDisable() {
  LN_GamePlayHandler::OnPlayerSpawned.Remove(this, &LN_UIGameplayPanel::PlayerSpawned);
  LN_GamePlayHandler::OnPlayerDied.Remove(this, &LN_UIGameplayPanel::PlayerDied);
}

void LN_UIGameplayPanel::Start() {
  // A missing key reads as 0, so the online panel shows only when the stored value is exactly 1.
  if (multiplayerPanel)
    multiplayerPanel->SetActive(engine::EncryptedPrefs::GetInt(LN_GamePlayHandler::MultiplayerKey, 0) == 1);
}

void LN_UIGameplayPanel::PlayerSpawned(LN_PlayerHandler* spawned) {
  player = spawned;
  gameplayWantsContent = true;
  RefreshContent();
}

void LN_UIGameplayPanel::PlayerDied(LN_PlayerHandler*, const std::array<int, 4>&) {
  // Clearing the player stops Update at its first line, so nothing reads the ended run any more.
  player.reset();
  gameplayWantsContent = false;
  RefreshContent();
}

void LN_UIGameplayPanel::SetHiddenByDrone(bool hidden) {
  hiddenByDrone = hidden;
  RefreshContent();
}

void LN_UIGameplayPanel::SetDroneOn(bool on) {
  droneOn = on;
  RefreshContent();
}

// Order matters: the content goes off before the parts change and comes on after them. When the
// HUD returns with the drone still on, its parts are therefore already hidden and do not flash up.
void LN_UIGameplayPanel::RefreshContent() {
  bool show = gameplayWantsContent && !hiddenByDrone;
  if (!show && content) content->SetActive(false);
  SetDroneParts(droneOn);
  if (show && content) content->SetActive(true);
}

void LN_UIGameplayPanel::SetDroneParts(bool hide) {
  // Whether saved states exist doubles as the flag for being hidden. Without this check a second
  // hide would record every part as inactive, and the later restore would bring nothing back.
  if (hiddenWhileDroneOn.empty() || hide == droneHiddenStates.has_value()) return;
  if (hide) {
    std::vector<bool> states;
    for (auto& part : hiddenWhileDroneOn) {
      // Reads the part's own flag, which stays true even when RefreshContent has just switched off
      // the content above it.
      bool active = part && part->gameObject()->activeSelf();
      states.push_back(active);
      if (active) part->gameObject()->SetActive(false);
    }
    droneHiddenStates = std::move(states);
    return;
  }
  // Only parts that were active before come back: saved states of true, false, true restore the
  // first and third. The double bound covers a list whose length changed in between.
  for (size_t i = 0; i < hiddenWhileDroneOn.size() && i < droneHiddenStates->size(); ++i)
    if ((*droneHiddenStates)[i] && hiddenWhileDroneOn[i]) hiddenWhileDroneOn[i]->gameObject()->SetActive(true);
  droneHiddenStates.reset();
}

void LN_UIGameplayPanel::Update() {
  if (!player) return;
  const LN_PlayerHandler& run = *player;
  SlideWidgets(run, engine::Time::deltaTime());
  ShowModeWidgets();
  // Rounds down, so damage of 37.9 shows as 37 and the bar moves in whole steps.
  if (damageSlider) damageSlider->SetValue(std::floor(run.damage));
  WriteFigures(run);
}

void LN_UIGameplayPanel::SlideWidgets(const LN_PlayerHandler& run, float dt) {
  // A combo counts from 2 on; below that the widget's target lies 500 units left of its resting
  // place. The speed widget leaves to the right instead, and the other two to the left.
  SlideTowards(RectOf(comboMImage.get()), run.combo >= 2 ? comboDefPos : Off(comboDefPos, -500), dt);
  SlideTowards(RectOf(highSpeedImage.get()), run.highSpeedCurrent > 0.1f ? highSpeedDefPos : Off(highSpeedDefPos, 500),
               dt);
  SlideTowards(RectOf(oppositeDirectionImage.get()),
               run.opposideDirectionCurrent > 0.1f ? oppositeDirectionDefPos : Off(oppositeDirectionDefPos, -500), dt);
  SlideTowards(bombRect.get(), run.bombTriggered ? bombDefPos : Off(bombDefPos, -500), dt);
}

void LN_UIGameplayPanel::ShowModeWidgets() {
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  if (!race) return;
  if (timeAttackImage) SwitchActive(timeAttackImage->gameObject(), race->mode == Mode::TimeAttack);
  if (bombSlider) SwitchActive(bombSlider->gameObject(), race->mode == Mode::Bomb);
}

void LN_UIGameplayPanel::WriteFigures(const LN_PlayerHandler& run) {
  // Always kilometres and km/h: the HUD does not follow "Units".
  SetText(score.get(), engine::Format("{0:F0}", run.score));
  SetText(speed.get(), engine::Format("{0:F0}", run.speed));
  SetText(distance.get(), engine::Format("{0:F2}", run.distance));
  SetText(highSpeed.get(), engine::Format("{0:F1}", run.highSpeedCurrent));
  SetText(oppositeDirection.get(), engine::Format("{0:F1}", run.opposideDirectionCurrent));
  SetText(timeLeft.get(), engine::Format("{0:F1}", run.timeLeft));
  SetText(combo.get(), engine::Format("{0}", run.combo));
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  if (bombSlider && race && race->mode == Mode::Bomb) bombSlider->SetValue(run.bombHealth / 100);
}
