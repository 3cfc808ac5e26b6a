/*
 * Swaps one material slot of a trim part between chrome and plain, and is listed with the tuner of
 * the same chrome name only while enabled.
 */
#include "tuning/ChromeDetail.h"

#include "tuning/ChromeTuner.h"
#include "tuning/DetailTuner.h"

ChromeTuner* ChromeDetail::Tuner() {
  return FindDetailTuner(*this, _tuner, [&](const ChromeTuner& t) { return t._chromeName == chromeName; });
}

void ChromeDetail::Change(bool isNonChrome) {
  if (!renderer || materialIndex < 0 || static_cast<std::size_t>(materialIndex) >= renderer->sharedMaterials.size())
    return;
  // Edits a copy and assigns the whole list back, leaving the other slots as they were.
  auto list = renderer->sharedMaterials;
  list[static_cast<std::size_t>(materialIndex)] = isNonChrome ? nonChrome : chrome;
  renderer->sharedMaterials = std::move(list);
}

void ChromeDetail::OnEnable() {
  if (ChromeTuner* tuner = Tuner()) tuner->Add(this);
}

void ChromeDetail::OnDisable() {
  if (ChromeTuner* tuner = Tuner()) tuner->Remove(this);
}
