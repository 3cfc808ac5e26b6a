#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine::render {

/// The bottleneck a scaler relieves, as flags.
enum class ScalerTarget { CPU = 1, GPU = 2, FillRate = 4 };
constexpr ScalerTarget operator|(ScalerTarget a, ScalerTarget b) {
  return static_cast<ScalerTarget>(static_cast<int>(a) | static_cast<int>(b));
}
enum class ScalerVisualImpact { Low = 0, Medium = 1, High = 2 };

/// A scaler's settings object: what it is called, what it relieves and how far it may go.
class AdaptivePerformanceScalerSettings {
 public:
  std::string name;
  bool enabled = true;
  ScalerTarget target = ScalerTarget::CPU;
  ScalerVisualImpact visualImpact = ScalerVisualImpact::Low;
  int maxLevel = 1;
};

/// A quality knob the adaptive-performance service turns down under pressure. Level 0 is no
/// scaling; the service raises the level up to the maximum and lowers it as pressure eases,
/// calling OnLevel after each change, and OnEnabled / OnDisabled when it switches the scaler.
class AdaptivePerformanceScaler {
 public:
  virtual ~AdaptivePerformanceScaler() = default;

  /// Null until the scaler is given one.
  std::shared_ptr<AdaptivePerformanceScalerSettings> defaultSetting;

  std::string name() const { return defaultSetting ? defaultSetting->name : ""; }
  int maxLevel() const { return defaultSetting ? defaultSetting->maxLevel : 0; }
  int currentLevel() const { return currentLevel_; }
  bool enabled() const { return enabled_; }
  /// -1 lets the service drive the level; 0 or more pins it there (0 suspends the scaling).
  int overrideLevel() const { return overrideLevel_; }
  void SetOverrideLevel(int level);

 protected:
  virtual void OnLevel() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}

 private:
  friend class AdaptivePerformanceIndexer;
  void Apply();
  int wantedLevel_ = 0;
  int currentLevel_ = 0;
  int overrideLevel_ = -1;
  bool enabled_ = false;
};

/// The service's list of scalers, split into those scaling now (level above 0) and the rest.
class AdaptivePerformanceIndexer {
 public:
  /// Takes the scaler in and switches it on (OnEnabled). The list holds it weakly.
  void Add(const std::shared_ptr<AdaptivePerformanceScaler>& scaler);
  void Remove(const AdaptivePerformanceScaler* scaler);
  /// Replaces `out` with the live scalers whose current level is above 0, in the order added.
  void GetAppliedScalers(std::vector<AdaptivePerformanceScaler*>& out) const;
  void GetUnappliedScalers(std::vector<AdaptivePerformanceScaler*>& out) const;

  /// The device's pressure on one scaler: the level the service wants it at (clamped to
  /// 0..max; an override level wins).
  void SetPressureLevel(AdaptivePerformanceScaler& scaler, int level);
  void SetScalerEnabled(AdaptivePerformanceScaler& scaler, bool enabled);

 private:
  std::vector<std::weak_ptr<AdaptivePerformanceScaler>> scalers_;
};

/// The adaptive-performance service of the device. Headless it is present, initialised and
/// active with an indexer; tests may take any of these away.
class AdaptivePerformance {
 public:
  static bool isPresent();
  static bool initialized();
  static bool active();
  /// Null when the service is absent.
  static AdaptivePerformanceIndexer* indexer();
  static void SetAvailability(bool present, bool initialized, bool active);
};

}  // namespace engine::render
