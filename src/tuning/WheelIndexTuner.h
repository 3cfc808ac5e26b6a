#pragma once

#include <optional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "tuning/ITuner.h"

class WheelsTuner;

/// What the tyre and rim tuners share: an index into the wheel table, mounted on every wheel
/// whenever it is set, also when it equals the held one.
class WheelIndexTuner : public engine::MonoBehaviour, public ITuner {
 public:
  engine::Ref<WheelsTuner> _wheelsTuner;

  std::string VisualName() const override { return {}; }
  std::string GetJson() override;
  void ResetAndApply() override;
  void SetFromJson(std::string_view json) override;
  void SetFromPeerJson(std::string_view json) override;
  std::any GetHolder() override;
  /// An index outside the table is logged and mounts entry 0.
  void Apply() override;
  /// Sets the held index without mounting it.
  void Hold(int index) { index_ = index; }

 protected:
  int Held();
  /// Entries of the table this tuner indexes.
  virtual int Count() const = 0;
  virtual int DefaultIndex() const = 0;
  virtual void Mount(WheelsTuner& wheels, int index) = 0;
  virtual std::string ToJson(int index) const = 0;
  virtual std::optional<int> FromJson(std::string_view json) const = 0;
  virtual std::any Boxed(int index) const = 0;

 private:
  std::optional<int> index_;
};
