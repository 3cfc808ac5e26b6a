/*
 * Keeps a text label in step with the player's balance and flashes it when the balance changes.
 * While enabled it listens to the account's money event; a change rewrites the label and starts a
 * coroutine that holds the highlight colour, then fades back. Fades end on the colour captured in
 * Awake, so a flash cut short by the next one cannot become the new base colour.
 */
#include "menu/LN_CurrencyText.h"

#include <algorithm>

#include "account/PlayerManager.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/YieldInstructions.h"
#include "engine/ui/Text.h"

void LN_CurrencyText::Awake() {
  if (text) originalColor = text->color();
}

void LN_CurrencyText::OnEnable() {
  PlayerManager* account = PlayerManager::Instance();
  if (!account) return;
  account_ = account;
  account->OnMoneyChanged.Add(this, &LN_CurrencyText::UpdateUIWithFlash);
  UpdateUIInitial(account->Money());
}

void LN_CurrencyText::OnDisable() {
  if (account_) account_->OnMoneyChanged.Remove(this, &LN_CurrencyText::UpdateUIWithFlash);
  account_ = nullptr;
}

void LN_CurrencyText::UpdateUIInitial(int money) {
  if (text) text->SetText(prefix + engine::Format("{0}", money));
}

void LN_CurrencyText::UpdateUIWithFlash(int money) {
  UpdateUIInitial(money);
  StartColorFlash();
}

void LN_CurrencyText::StartColorFlash() {
  if (!text) return;
  // Only one flash may run at a time; two would set the colour against each other.
  if (colorCoroutine) StopCoroutine(colorCoroutine);
  colorCoroutine = StartCoroutine(ColorFlashRoutine());
}

engine::Routine LN_CurrencyText::ColorFlashRoutine() {
  text->SetColor(highlightColor);
  co_yield engine::WaitForSeconds(highlightDuration);
  // The label may be destroyed during a wait, so it is checked again after each one.
  if (!text) co_return;
  const engine::Color from = text->color();
  for (float elapsed = 0; elapsed < fadeDuration; elapsed += engine::Time::deltaTime()) {
    text->SetColor(engine::Color::Lerp(from, originalColor, std::clamp(elapsed / fadeDuration, 0.0f, 1.0f)));
    co_yield nullptr;
    if (!text) co_return;
  }
  // The loop ends before its blend reaches 1, so the exact colour is set here.
  text->SetColor(originalColor);
  colorCoroutine = {};
}
