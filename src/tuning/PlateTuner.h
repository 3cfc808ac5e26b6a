#pragma once

#include <optional>
#include <string>
#include <vector>

#include "account/PlateHolder.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"
#include "tuning/ITuner.h"

class PlateDetail;
class TuningManager;

/// The car's licence plate.
class PlateTuner : public engine::MonoBehaviour, public ITuner {
 public:
  /// Longest plate text shown from another player (UTF-16 units): "A 123 BC 777".
  static constexpr int kMaxPlateTextLength = 12;
  static constexpr int kMaxPlateTypeLength = 8;

  std::string _name = "M";

  /// A plate for the player's region: in the garage an owned car gets a random one, stored three
  /// frames later; elsewhere the region's placeholder.
  PlateHolder MakeDefaultValue();
  /// Takes the default the first time only.
  void Initialize();
  /// The held plate as it is (empty before Initialize).
  const PlateHolder& holder() const { return held_; }
  const std::string& plateText() const { return held_.t; }

  void Apply(const std::string& country, const std::string& text);
  void Apply() override;
  void ApplyToDetail(PlateDetail& detail);
  void Add(PlateDetail* detail);
  void Remove(PlateDetail* detail);
  /// Stores the plate into the record of the car it was started for, three frames from now.
  engine::Routine SaveForce(std::string country, std::string text);

  std::string VisualName() const override { return {}; }
  std::string Type() const override { return "PlateTuner"; }
  std::string Name() const override { return _name + "Plate"; }
  std::string GetJson() override;
  void ResetAndApply() override;
  void SetFromJson(std::string_view json) override;
  void SetFromPeerJson(std::string_view json) override;
  std::any GetHolder() override;

 private:
  void Set(const PlateHolder& value);
  static engine::Routine SaveLater(engine::Ref<PlateTuner> self, engine::Ref<TuningManager> car);
  PlateHolder held_;
  bool initialized_ = false;
  std::vector<engine::Ref<PlateDetail>> _details;
};
