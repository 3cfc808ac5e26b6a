/*
 * Declares the rim tuner, which leaves holding and checking the index to WheelIndexTuner and adds
 * the rim's default, its names and its stored form.
 */
#pragma once

#include "tuning/WheelIndexTuner.h"

/// The rim mounted on every wheel.
class WheelsITuner : public WheelIndexTuner {
 public:
  struct WheelHolder {
    // Also the starting index through DefaultIndex, unless defaultValue is changed before the
    // first use.
    std::int32_t d = 2;
    friend bool operator==(const WheelHolder&, const WheelHolder&) = default;
    template <class V>
    void Fields(V& f) {
      f("d", d);
    }
  };

  WheelHolder defaultValue;

  int WheelsCount() const { return Count(); }
  WheelHolder holder() { return {Held()}; }
  // This overload would hide the inherited Apply(), hence the using declaration below.
  void Apply(int diskIndex);
  using WheelIndexTuner::Apply;

  std::string Type() const override { return "WheelsITuner"; }
  std::string Name() const override { return "WheelT"; }

 protected:
  int Count() const override;
  int DefaultIndex() const override { return defaultValue.d; }
  void Mount(WheelsTuner& wheels, int index) override;
  std::string ToJson(int index) const override;
  std::optional<int> FromJson(std::string_view json) const override;
  std::any Boxed(int index) const override { return WheelHolder{index}; }
};
