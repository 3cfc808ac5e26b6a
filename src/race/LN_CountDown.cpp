/*
 * Counts down on a label as a coroutine and tells listeners through a static event when the race
 * may go. The latest instance to wake is the shared one.
 */
#include "race/LN_CountDown.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/ui/Text.h"

namespace {
engine::Ref<LN_CountDown> instance;
const bool registered = engine::OnReset([] { instance.reset(); });
}  // namespace

engine::StaticEvent<> LN_CountDown::OnFinish;

LN_CountDown* LN_CountDown::Instance() { return instance.get(); }

void LN_CountDown::Awake() { instance = this; }

void LN_CountDown::OnDestroy() {
  // A newer instance may have taken the place already; it must stay.
  if (instance.get() == this) instance.reset();
}

void LN_CountDown::StartCountDown() { StartCoroutine(CountDown()); }

engine::Routine LN_CountDown::CountDown() {
  int count = countTime;
  // A countTime of 0 or less skips the wait and raises OnFinish at once.
  while (count > 0) {
    if (text) text->SetText(engine::Format("{0}", count));
    co_yield engine::WaitForSeconds(1);
    --count;
  }
  if (text) text->gameObject()->SetActive(false);
  if (goText) goText->SetActive(true);
  // Raised as the go sign appears, not after its 0.4 s.
  OnFinish.Raise();
  co_yield engine::WaitForSeconds(0.4f);
  if (goText) goText->SetActive(false);
}
