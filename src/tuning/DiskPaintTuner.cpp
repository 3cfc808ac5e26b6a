/*
 * Holds one wheel paint, made of two colours and a type, and writes it to material copies for the
 * registered parts. A change replaces the holder, then Apply() repaints both slots; Add paints a
 * new part straight away with the paint held at that moment. Paint that arrives as JSON goes
 * through Set, which skips the repaint when nothing differs.
 */
#include "tuning/DiskPaintTuner.h"

#include "engine/data/JsonUtility.h"
#include "tuning/DetailTuner.h"
#include "tuning/DiskPaintDetail.h"
#include "tuning/HolderJson.h"
#include "tuning/PaintFinish.h"
#include "tuning/PaintTypeManager.h"

const DiskPaintTuner::DiskPaintHolder& DiskPaintTuner::holder() {
  if (!m_holder) m_holder = defaultValue;
  return *m_holder;
}

void DiskPaintTuner::Apply(const engine::Color& color, const engine::Color& color2, int type) {
  m_holder = DiskPaintHolder(color, color2, type);
  Apply();
}

void DiskPaintTuner::Apply() {
  // Both loops run over copies of the lists, so parts may register or leave while being painted.
  for (auto detail : std::vector(_details))
    if (detail) ApplyToDetail(*detail, false);
  for (auto detail : std::vector(_details2))
    if (detail) ApplyToDetail(*detail, true);
}

void DiskPaintTuner::ApplyToDetail(DiskPaintDetail& detail, bool isSecond) {
  PaintCopies& copies = isSecond ? copies2_ : copies_;
  engine::render::Material* material = copies.For(detail, detail.renderer.get(), detail.materialIndex);
  auto types = PaintTypeManager::Instance();
  const PaintType* type = types ? PaintTypeManager::Clamped(types->TypesWheels, holder().t) : nullptr;
  // The holder keeps its value even when a part cannot be painted now, so a later Apply() can
  // still catch up.
  if (!material || !type) return;
  engine::Color color = isSecond ? holder().Color2() : holder().Color();
  // The finish colour comes from the part's own slot colour, shifted or unchanged. The holder's
  // other colour belongs to the other slot and is not mixed in.
  engine::Color color2 = type->Distortion == PaintType::ColorDistortion::Shift ? PaintFinish::Shifted(color) : color;
  PaintFinish::WriteColor(*material, color);
  PaintFinish::WriteFinish(*material, color2, *type);
}

bool DiskPaintTuner::IsSecond(const DiskPaintDetail& detail) const { return detail.paintName == _paintName2; }

void DiskPaintTuner::Add(DiskPaintDetail* detail) {
  // Only a name equal to _paintName2 selects the second slot; a part with another name lands in
  // the first.
  bool second = IsSecond(*detail);
  (second ? _details2 : _details).emplace_back(detail);
  ApplyToDetail(*detail, second);
}

// The slot is worked out again from the part's name, so paintName must not change between Add and
// Remove, or the wrong list is searched.
void DiskPaintTuner::Remove(DiskPaintDetail* detail) { RemoveDetail(IsSecond(*detail) ? _details2 : _details, detail); }

std::string DiskPaintTuner::GetJson() { return engine::JsonUtility::ToJson(holder()); }

void DiskPaintTuner::ResetAndApply() {
  m_holder = defaultValue;
  Apply();
}

void DiskPaintTuner::Set(const DiskPaintHolder& value) {
  if (value == holder()) return;
  m_holder = value;
  Apply();
}

void DiskPaintTuner::SetFromJson(std::string_view json) {
  if (auto parsed = ParseHolder<DiskPaintHolder>(json, Name())) Set(*parsed);
}

void DiskPaintTuner::SetFromPeerJson(std::string_view json) {
  auto types = PaintTypeManager::Instance();
  // Paint from a peer is clamped against the number of wheel types, or against 1 while there is no
  // type manager, before it is compared and applied.
  int count = types ? static_cast<int>(types->TypesWheels.size()) : 1;
  if (auto parsed = ParseHolder<DiskPaintHolder>(json, Name())) Set(parsed->Clamped(count));
}
