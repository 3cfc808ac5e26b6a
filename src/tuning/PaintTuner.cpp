/*
 * Holds the paint of one slot and writes it to the registered parts. A part enters through Add and
 * is painted immediately; a new value from code, JSON or another player replaces the holder and
 * repaints the list. The holder stays unset until it is first read or written, so defaultValue can
 * still be changed up to then. Materials come from the tuner's own copies, finishes from the
 * shared type table.
 */
#include "tuning/PaintTuner.h"

#include "engine/data/JsonUtility.h"
#include "tuning/DetailTuner.h"
#include "tuning/HolderJson.h"
#include "tuning/PaintDetail.h"
#include "tuning/PaintFinish.h"
#include "tuning/PaintTypeManager.h"

const PaintHolder& PaintTuner::holder() {
  if (!m_holder) m_holder = defaultValue;
  return *m_holder;
}

void PaintTuner::Apply(const engine::Color& color, int type) { Apply(color, color, type); }

void PaintTuner::Apply(const engine::Color& color, const engine::Color& color2, int type) {
  m_holder = PaintHolder(color, color2, type);
  Apply();
}

void PaintTuner::Apply() {
  // Walks a copy of the list, so a part that registers or leaves during painting cannot invalidate
  // the loop.
  for (auto detail : std::vector(_details))
    if (detail) ApplyToDetail(*detail);
}

void PaintTuner::ApplyToDetail(PaintDetail& detail) {
  engine::render::Material* material = copies_.For(detail, detail.renderer.get(), detail.materialIndex);
  auto types = PaintTypeManager::Instance();
  // An index beyond the table shows the nearest entry while the holder keeps the number it was
  // given: with 4 types, 9 paints as type 3.
  const PaintType* type = types ? PaintTypeManager::Clamped(types->Types, holder().t) : nullptr;
  if (!material || !type) return;
  engine::Color color = holder().Color();
  // Without distortion both colours are the same; the stored second colour is read for Chameleon
  // only, and Shift derives its own from the main one.
  engine::Color color2 = color;
  if (type->Distortion == PaintType::ColorDistortion::Chameleon)
    color2 = holder().Color2();
  else if (type->Distortion == PaintType::ColorDistortion::Shift)
    color2 = PaintFinish::Shifted(color);
  PaintFinish::WriteColor(*material, color);
  if (type->ApplyOnlyColor) return;
  PaintFinish::WriteFinish(*material, color2, *type);
}

void PaintTuner::Add(PaintDetail* detail) {
  _details.emplace_back(detail);
  ApplyToDetail(*detail);
}

void PaintTuner::Remove(PaintDetail* detail) { RemoveDetail(_details, detail); }

std::string PaintTuner::GetJson() { return engine::JsonUtility::ToJson(holder()); }

void PaintTuner::ResetAndApply() {
  m_holder = defaultValue;
  Apply();
}

void PaintTuner::Set(const PaintHolder& value) {
  // holder() fills in the default first, so a value equal to the default counts as no change and
  // repaints nothing.
  if (value == holder()) return;
  m_holder = value;
  Apply();
}

void PaintTuner::SetFromJson(std::string_view json) {
  if (auto parsed = ParseHolder<PaintHolder>(json, Name())) Set(*parsed);
}

void PaintTuner::SetFromPeerJson(std::string_view json) {
  auto types = PaintTypeManager::Instance();
  // Without the table a count of 1 holds the type at 0.
  int count = types ? static_cast<int>(types->Types.size()) : 1;
  if (auto parsed = ParseHolder<PaintHolder>(json, Name())) Set(parsed->Clamped(count));
}
