#pragma once

/// The texture-streaming memory budget in MB, from the device's RAM.
class StreamingMemory {
 public:
  static constexpr float MemoryFraction = 0.15f;
  static constexpr int MinBudgetMb = 300;
  static constexpr int MaxBudgetMb = 2500;
  static constexpr int FallbackMb = 700;
  static constexpr int MinPlausibleRam = 512;

  /// Applies the budget and keeps it applied across quality changes; run once before the first scene.
  static void Init();
  /// Sets the engine's texture-streaming budget from the device's RAM.
  static void Apply();
  static void OnQualityChanged(int previous, int current);
  /// The budget for the device's RAM.
  static int Budget();
  /// The budget for `ramMb`: its share rounded half to even and held in range; an implausibly
  /// small figure gives the fallback.
  static int Budget(int ramMb);
};
