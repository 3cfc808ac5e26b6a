/*
 * Defines the tyre tuner as an index tuner whose value travels as a TireHolder, both in JSON and
 * in std::any.
 */
#pragma once

#include "tuning/WheelIndexTuner.h"

/// The tyre mounted on every wheel.
class TireTuner : public WheelIndexTuner {
 public:
  struct TireHolder {
    // Also the index that DefaultIndex returns, unless defaultValue is changed.
    std::int32_t t = 4;
    friend bool operator==(const TireHolder&, const TireHolder&) = default;
    template <class V>
    void Fields(V& f) {
      f("t", t);
    }
  };

  TireHolder defaultValue;

  int TiresCount() const { return Count(); }
  TireHolder holder() { return {Held()}; }
  // This overload would hide the inherited Apply, hence the using line after it.
  void Apply(int tireIndex);
  using WheelIndexTuner::Apply;

  std::string Type() const override { return "TireTuner"; }
  std::string Name() const override { return "TireT"; }

 protected:
  int Count() const override;
  int DefaultIndex() const override { return defaultValue.t; }
  void Mount(WheelsTuner& wheels, int index) override;
  std::string ToJson(int index) const override;
  std::optional<int> FromJson(std::string_view json) const override;
  // Must box a TireHolder itself: the panel's Snapshot casts to exactly that type.
  std::any Boxed(int index) const override { return TireHolder{index}; }
};
