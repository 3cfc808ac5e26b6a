/*
 * Sets the group's alpha to 1 when isRecordObject matches the recording state, otherwise 0, and
 * refreshes on enabling to catch missed changes.
 */
#include "drone/RecordCanvas.h"

#include "drone/RecordMode.h"
#include "engine/ui/CanvasGroup.h"

void RecordCanvas::OnEnable() {
  RecordMode::OnChange.Add(this, &RecordCanvas::Changed);
  Changed();
}

void RecordCanvas::OnDisable() { RecordMode::OnChange.Remove(this, &RecordCanvas::Changed); }

void RecordCanvas::Changed() {
  if (target) target->SetAlpha(RecordMode::IsRecording() == isRecordObject ? 1 : 0);
}
