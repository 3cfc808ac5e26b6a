/*
 * Counts frames over a second of scaled time and writes the total to a label, but only while the
 * static switch is on.
 */
#include "ui/FpsCounter.h"

#include "engine/core/Format.h"
#include "engine/core/KeptSlot.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"

bool FpsCounter::debugMode = false;

namespace {
const bool registered = engine::OnReset([] { FpsCounter::debugMode = false; });
}

FpsCounter* FpsCounter::Instance() { return engine::KeptSlot<FpsCounter>::Current(); }

void FpsCounter::Awake() { engine::KeptSlot<FpsCounter>::Claim(this); }

void FpsCounter::OnDestroy() { engine::KeptSlot<FpsCounter>::Release(this); }

void FpsCounter::Update() {
  if (!debugMode) {
    // Blanks the label every frame while off; count and time stay frozen, so switching on resumes
    // the unfinished window.
    if (text) text->SetText("");
    return;
  }
  if (time >= 1.0f) {
    // The remainder carries over, so the label keeps to whole seconds on average.
    time -= 1.0f;
    if (text) text->SetText(engine::Format("FPS: {0}", count));
    count = 0;
  }
  time += engine::Time::deltaTime();
  count += 1;
}
