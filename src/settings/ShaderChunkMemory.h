#pragma once

/// How many shader variant chunks stay loaded, from the device's RAM.
class ShaderChunkMemory {
 public:
  static constexpr int MinChunks = 3;
  static constexpr int MaxChunks = 8;
  static constexpr int FallbackChunks = 3;
  static constexpr int MinPlausibleRam = 512;
  static constexpr int RamMbPerChunk = 900;

  /// Sets the engine's loaded-chunk limit; run once before the first scene.
  static void Init();
  /// The chunk count for the device's RAM.
  static int Resolve();
  /// The chunk count for `ramMb`; an implausibly small figure gives the fallback.
  static int Resolve(int ramMb);
};
