#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "tuning/ITuner.h"

class GlassDetail;

/// Tints the car's windows black with the held opacity.
class GlassTuner : public engine::MonoBehaviour, public ITuner {
 public:
  struct GlassHolder {
    /// Tint opacity, 0 to 1.
    float v = 0;
    friend bool operator==(const GlassHolder&, const GlassHolder&) = default;
    template <class V>
    void Fields(V& f) {
      f("v", v);
    }
  };

  static constexpr float INSIDE_MULTIPLIER = 0.65f;

  std::string _glassName = "Main";
  GlassHolder _holder;

  GlassHolder& holder() { return _holder; }
  float Value() const { return _holder.v; }

  void Apply(float value);
  void Apply() override;
  void ApplyToDetail(GlassDetail& detail);
  void Add(GlassDetail* detail);
  void Remove(GlassDetail* detail);
  /// Every tint copy made, for inside and outside windows.
  const std::vector<engine::render::MaterialRef>& insideCopies() const { return _additionalInsideMaterials; }
  const std::vector<engine::render::MaterialRef>& outsideCopies() const { return _additionalMaterials; }

  std::string VisualName() const override { return {}; }
  std::string Type() const override { return "GlassTuner"; }
  std::string Name() const override { return _glassName + "Glass"; }
  std::string GetJson() override;
  void ResetAndApply() override;
  void SetFromJson(std::string_view json) override;
  void SetFromPeerJson(std::string_view json) override;
  std::any GetHolder() override { return _holder; }

 private:
  void Set(float value);
  std::vector<engine::Ref<GlassDetail>> _details;
  std::vector<engine::render::MaterialRef> _additionalInsideMaterials, _additionalMaterials;
  // One copy per window, reused at every change, so dragging the slider makes no new materials.
  std::map<int, engine::render::MaterialRef> copies_;
};
