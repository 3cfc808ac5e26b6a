#pragma once

#include <string>
#include <string_view>

#include "engine/render/RenderTexture.h"

namespace engine::render {

/// What the device reports about itself: GPU, graphics API, memory and features. Values are
/// headless defaults that the program and tests may change; a reset restores them.
class DeviceInfo {
 public:
  /// The engine's name of the running platform ("Android": the game is built for it).
  static std::string platformName();

  static const std::string& graphicsDeviceName();
  static void SetGraphicsDeviceName(std::string name);
  static const std::string& graphicsDeviceVendor();
  static void SetGraphicsDeviceVendor(std::string vendor);
  /// The engine's name of the graphics API in use ("Vulkan", "OpenGLES3").
  static const std::string& graphicsDeviceType();
  static void SetGraphicsDeviceType(std::string api);
  /// System memory in MB.
  static int systemMemorySize();
  static void SetSystemMemorySize(int megabytes);
  /// The largest texture side the device can create, pixels (16384 by default).
  static int maxTextureSize();
  static void SetMaxTextureSize(int pixels);
  /// Textures can be read back without stalling (default yes).
  static bool supportsAsyncGPUReadback();
  static void SetSupportsAsyncGPUReadback(bool supported);
  /// Whether the device can make textures of the format (all formats by default).
  static bool IsFormatSupported(GraphicsFormat format);
  static void SetFormatSupported(GraphicsFormat format, bool supported);
  static bool supportsComputeShaders();
  static void SetSupportsComputeShaders(bool supported);

  /// The phone's model name; may be empty.
  static const std::string& deviceModel();
  static void SetDeviceModel(std::string model);
  static const std::string& operatingSystem();
  static void SetOperatingSystem(std::string os);
  static const std::string& processorType();
  static void SetProcessorType(std::string processor);
  /// The graphics API with its version ("Vulkan 1.3.0").
  static const std::string& graphicsDeviceVersion();
  static void SetGraphicsDeviceVersion(std::string version);
  /// Graphics memory in MB.
  static int graphicsMemorySize();
  static void SetGraphicsMemorySize(int megabytes);
  /// The display's refresh rate as a fraction (60/1 by default).
  static unsigned refreshRateNumerator();
  static unsigned refreshRateDenominator();
  static void SetRefreshRate(unsigned numerator, unsigned denominator);

  /// The platform's feature test (the Android package manager's hasSystemFeature).
  static bool HasSystemFeature(std::string_view feature);
  static void SetSystemFeature(std::string feature, bool present);
};

}  // namespace engine::render
