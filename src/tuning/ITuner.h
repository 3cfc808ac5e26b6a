#pragma once

#include <any>
#include <string>
#include <string_view>

/// One tunable aspect of a car: it holds a small value record, turns it into JSON and back, and
/// shows it on the car.
class ITuner {
 public:
  virtual ~ITuner() = default;

  /// A caption; empty for every kind but the part tuner.
  virtual std::string VisualName() const = 0;
  /// The tuner's class name; the shop pairs its panels with tuners by it.
  virtual std::string Type() const = 0;
  /// The key of the tuner's entry in the car's tuning record.
  virtual std::string Name() const = 0;
  /// The JSON of the held value (reading it may first fill the initial value).
  virtual std::string GetJson() = 0;
  virtual void ResetAndApply() = 0;
  /// Stores and shows a value read from JSON when it differs from the held one; unreadable text
  /// changes nothing.
  virtual void SetFromJson(std::string_view json) = 0;
  /// A copy of the held value, which does not follow later changes.
  virtual std::any GetHolder() = 0;
  /// Shows the held value on the car.
  virtual void Apply() = 0;
  /// A value sent by another player: as SetFromJson, held within the tuner's own bounds first.
  virtual void SetFromPeerJson(std::string_view json) { SetFromJson(json); }
};
