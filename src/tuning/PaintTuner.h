/*
 * Declares the tuner that ties one paint value to the parts showing it. The value is created
 * lazily, so reading it through holder(), a colour getter or GetHolder may store the default,
 * which is why these are not const. Apply with colours replaces the value; the plain Apply
 * repaints with the one held.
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

class PaintDetail;

/// Paints the body parts of one paint slot of the car, on copies of their materials.
class PaintTuner : public engine::MonoBehaviour, public ITuner {
 public:
  // Has to equal the paintName of the parts, and also forms the record key: "M" gives "MPaint".
  std::string _paintName = "M";
  PaintHolder defaultValue;

  /// The held value (the default until something is set).
  const PaintHolder& holder();
  engine::Color Color() { return holder().Color(); }
  engine::Color Color2() { return holder().Color2(); }

  void Apply(const engine::Color& color, int type);
  void Apply(const engine::Color& color, const engine::Color& color2, int type);
  void Apply() override;
  void ApplyToDetail(PaintDetail& detail);
  void Add(PaintDetail* detail);
  void Remove(PaintDetail* detail);
  const PaintCopies& copies() const { return copies_; }

  std::string VisualName() const override { return {}; }
  std::string Type() const override { return "PaintTuner"; }
  std::string Name() const override { return _paintName + "Paint"; }
  std::string GetJson() override;
  void ResetAndApply() override;
  void SetFromJson(std::string_view json) override;
  void SetFromPeerJson(std::string_view json) override;
  std::any GetHolder() override { return holder(); }

 private:
  void Set(const PaintHolder& value);
  std::optional<PaintHolder> m_holder;
  // Filled and emptied as parts are enabled and disabled, so disabled parts are not repainted
  // until they register again.
  std::vector<engine::Ref<PaintDetail>> _details;
  PaintCopies copies_;
};
