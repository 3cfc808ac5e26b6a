/*
 * Scales the object while recording, working from initialScale each time so that repeated changes
 * never compound: 1 goes to 4 and back to 1.
 */
#include "drone/RecordModeButton.h"

#include "drone/RecordMode.h"
#include "engine/core/Transform.h"

void RecordModeButton::Awake() {
  if (!manualScale) initialScale = transform()->localScale();
}

void RecordModeButton::OnEnable() {
  RecordMode::OnChange.Add(this, &RecordModeButton::Changed);
  Changed();
}

void RecordModeButton::OnDisable() { RecordMode::OnChange.Remove(this, &RecordModeButton::Changed); }

void RecordModeButton::Changed() {
  transform()->SetLocalScale(RecordMode::IsRecording() ? initialScale * scaleMultiply : initialScale);
}
