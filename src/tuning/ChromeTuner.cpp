/*
 * Keeps one flag for plain or chrome trim and pushes it to the registered parts. A change writes
 * the holder first, then Apply() hands the flag to each detail still alive, and Add brings a new
 * part into line at once.
 */
#include "tuning/ChromeTuner.h"

#include "engine/data/JsonUtility.h"
#include "tuning/ChromeDetail.h"
#include "tuning/DetailTuner.h"
#include "tuning/HolderJson.h"

ChromeTuner::ChromeHolder& ChromeTuner::holder() {
  if (!m_holder) m_holder = defaultValue;
  return *m_holder;
}

void ChromeTuner::Apply(bool value) {
  holder().t = value;
  Apply();
}

void ChromeTuner::Apply() {
  bool nonChrome = holder().t;
  // Loops over a copy of the list, so a detail that joins or leaves during Change cannot
  // invalidate the iteration.
  for (auto detail : std::vector(_details))
    if (detail) detail->Change(nonChrome);
}

void ChromeTuner::Add(ChromeDetail* detail) {
  _details.emplace_back(detail);
  detail->Change(holder().t);
}

void ChromeTuner::Remove(ChromeDetail* detail) { RemoveDetail(_details, detail); }

std::string ChromeTuner::GetJson() { return engine::JsonUtility::ToJson(holder()); }

void ChromeTuner::ResetAndApply() {
  m_holder = defaultValue;
  Apply();
}

void ChromeTuner::SetFromJson(std::string_view json) {
  auto parsed = ParseHolder<ChromeHolder>(json, Name());
  if (!parsed || *parsed == holder()) return;
  m_holder = *parsed;
  Apply();
}
