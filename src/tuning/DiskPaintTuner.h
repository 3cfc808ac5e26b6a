/*
 * Declares the tuner that paints wheel parts from one holder with two colours and a shared type.
 * Parts come in through Add and go out through Remove, each kept in the list of its slot. A new
 * paint replaces the whole holder, so the two slots cannot end up with different types.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "tuning/ITuner.h"
#include "tuning/PaintCopies.h"
#include "tuning/PaintHolder.h"

class DiskPaintDetail;

/// Paints the wheels in two colour slots, each slot on copies of its own, so both slots keep
/// their colour even where they show the same source material.
class DiskPaintTuner : public engine::MonoBehaviour, public ITuner {
 public:
  using DiskPaintHolder = PaintHolder;

  std::string _paintName1 = "D";
  std::string _paintName2 = "E";
  DiskPaintHolder defaultValue;

  // Returned as const, so callers cannot alter the paint here without a repaint; changes go
  // through Apply or the JSON setters.
  const DiskPaintHolder& holder();
  engine::Color Color() { return holder().Color(); }
  engine::Color Color2() { return holder().Color2(); }

  void Apply(const engine::Color& color, const engine::Color& color2, int type);
  void Apply() override;
  void ApplyToDetail(DiskPaintDetail& detail, bool isSecond);
  // The part must not be null: Add and Remove both read its paint name at once.
  void Add(DiskPaintDetail* detail);
  void Remove(DiskPaintDetail* detail);

  std::string VisualName() const override { return {}; }
  std::string Type() const override { return "DiskPaintTuner"; }
  std::string Name() const override { return "DiskPaint"; }
  std::string GetJson() override;
  void ResetAndApply() override;
  void SetFromJson(std::string_view json) override;
  void SetFromPeerJson(std::string_view json) override;
  std::any GetHolder() override { return holder(); }

 private:
  bool IsSecond(const DiskPaintDetail& detail) const;
  void Set(const DiskPaintHolder& value);
  // Filled from defaultValue on the first holder() call, so a default set before then still
  // counts.
  std::optional<DiskPaintHolder> m_holder;
  std::vector<engine::Ref<DiskPaintDetail>> _details, _details2;
  PaintCopies copies_, copies2_;
};
