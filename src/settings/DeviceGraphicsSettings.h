#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/GraphicsConfig.h"

/// Picks the device's default and maximum quality tier from the GPU-name pattern lists
/// "gpu_config_max" and "gpu_config_default". Loads the lists once, on first use.
class DeviceGraphicsSettings {
 public:
  /// The analytics record sent for a GPU that no default list knows.
  struct UnknownGpuInfo {
    std::string gpu;
    std::string vendor;
    std::string api;
    int memoryMB = 0;
    int defaultQuality = 0;
    int maxQuality = 0;

    template <class V>
    void Fields(V& v) {
      v("gpu", gpu);
      v("vendor", vendor);
      v("api", api);
      v("memoryMB", memoryMB);
      v("defaultQuality", defaultQuality);
      v("maxQuality", maxQuality);
    }
  };

  /// Loads the lists, logs the detected tiers and reports an unknown GPU. Runs once.
  void Initialize();
  void LoadConfigs();
  /// The highest tier the device may use (5 when the max list is missing or names nothing).
  int MaxAllowedQuality();
  /// The tier a new player starts with (3 when the default list is missing or names nothing).
  int DefaultQuality();
  bool MaxSupportsReflectionProbes();
  bool DefaultReflectionProbesEnabled();
  /// Sends "Unknown GPU" when the default list exists, none of its tiers matches and events are on.
  void ReportUnknownGpu();
  /// True when any of the six tier lists matches the GPU name.
  bool MatchesAnyTier(const GraphicsConfig& config) const;
  /// True at the first pattern that matches anywhere in the name, ignoring case; false for none.
  /// A pattern that is not a valid expression matches nothing.
  static bool MatchesAny(std::string_view gpuName, const std::vector<std::string>& patterns);

  bool Initialized() const { return initialized_; }
  const std::optional<GraphicsConfig>& configMax() const { return configMax_; }
  const std::optional<GraphicsConfig>& configDefault() const { return configDefault_; }

 private:
  static std::optional<GraphicsConfig> LoadConfig(const std::string& resourceName);
  /// The first of ultra..potato that matches, as its tier, or nothing.
  static std::optional<int> FirstLowerTier(const GraphicsConfig& config, std::string_view gpuName);

  std::optional<GraphicsConfig> configMax_;
  std::optional<GraphicsConfig> configDefault_;
  bool initialized_ = false;
};
