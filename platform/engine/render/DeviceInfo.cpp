/*
 * Answers questions about the device from one process-wide record instead of asking real hardware.
 * Setters change that record in place, and a reset puts the defaults back. The string getters
 * return references into it, so a caller that needs the old text after a setter or a reset must
 * copy it first.
 */
#include "engine/render/DeviceInfo.h"

#include <set>
#include <utility>

#include "engine/core/Reset.h"

namespace engine::render {
namespace {

// The member initialisers are the defaults. A reset assigns a freshly built DeviceState, so a new
// field with an initialiser is restored without further code.
struct DeviceState {
  std::string name = "Headless Reference GPU";
  std::string vendor = "Moonlane";
  std::string api = "Vulkan";
  int memoryMB = 8192;
  bool compute = true;
  int maxTextureSize = 16384;
  std::string model = "Headless Phone";
  std::string os = "Android OS 14 / API-34";
  std::string processor = "ARM64 FP ASIMD AES";
  std::string apiVersion = "Vulkan 1.3.0";
  int graphicsMemoryMB = 2048;
  unsigned refreshNum = 60, refreshDen = 1;
  // Empty by default, so no feature is reported until one is set.
  std::set<std::string, std::less<>> features;
  bool asyncReadback = true;
  // Holds the exceptions: while it is empty, every format but None counts as supported.
  std::set<GraphicsFormat> unsupported;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

// Assigns into the same object, so references handed out earlier stay valid but then read the
// default text.
const bool registered = OnReset([] { State() = DeviceState(); });

}  // namespace

// Fixed, not part of the state: neither SetOperatingSystem nor a reset affects it.
std::string DeviceInfo::platformName() { return "Android"; }

const std::string& DeviceInfo::graphicsDeviceName() { return State().name; }
void DeviceInfo::SetGraphicsDeviceName(std::string name) { State().name = std::move(name); }
const std::string& DeviceInfo::graphicsDeviceVendor() { return State().vendor; }
void DeviceInfo::SetGraphicsDeviceVendor(std::string vendor) { State().vendor = std::move(vendor); }
const std::string& DeviceInfo::graphicsDeviceType() { return State().api; }
void DeviceInfo::SetGraphicsDeviceType(std::string api) { State().api = std::move(api); }
int DeviceInfo::systemMemorySize() { return State().memoryMB; }
void DeviceInfo::SetSystemMemorySize(int megabytes) { State().memoryMB = megabytes; }
int DeviceInfo::maxTextureSize() { return State().maxTextureSize; }
// Zero and negative sizes are stored as 1, so the reported limit is always at least one pixel.
void DeviceInfo::SetMaxTextureSize(int pixels) { State().maxTextureSize = pixels < 1 ? 1 : pixels; }
bool DeviceInfo::supportsComputeShaders() { return State().compute; }
void DeviceInfo::SetSupportsComputeShaders(bool supported) { State().compute = supported; }

const std::string& DeviceInfo::deviceModel() { return State().model; }
void DeviceInfo::SetDeviceModel(std::string model) { State().model = std::move(model); }
const std::string& DeviceInfo::operatingSystem() { return State().os; }
void DeviceInfo::SetOperatingSystem(std::string os) { State().os = std::move(os); }
const std::string& DeviceInfo::processorType() { return State().processor; }
void DeviceInfo::SetProcessorType(std::string processor) { State().processor = std::move(processor); }
const std::string& DeviceInfo::graphicsDeviceVersion() { return State().apiVersion; }
void DeviceInfo::SetGraphicsDeviceVersion(std::string version) { State().apiVersion = std::move(version); }
int DeviceInfo::graphicsMemorySize() { return State().graphicsMemoryMB; }
void DeviceInfo::SetGraphicsMemorySize(int megabytes) { State().graphicsMemoryMB = megabytes; }
unsigned DeviceInfo::refreshRateNumerator() { return State().refreshNum; }
unsigned DeviceInfo::refreshRateDenominator() { return State().refreshDen; }
// The fraction is stored as given, not reduced: 120 over 2 reads back as 120 and 2.
void DeviceInfo::SetRefreshRate(unsigned numerator, unsigned denominator) {
  State().refreshNum = numerator;
  State().refreshDen = denominator;
}

bool DeviceInfo::supportsAsyncGPUReadback() { return State().asyncReadback; }
void DeviceInfo::SetSupportsAsyncGPUReadback(bool supported) { State().asyncReadback = supported; }
// None is refused before the set is consulted, so SetFormatSupported cannot make it supported.
bool DeviceInfo::IsFormatSupported(GraphicsFormat format) {
  return format != GraphicsFormat::None && !State().unsupported.contains(format);
}
// Works in reverse, since the set lists what is missing: supporting a format erases it. Repeating
// a call changes nothing.
void DeviceInfo::SetFormatSupported(GraphicsFormat format, bool supported) {
  if (supported)
    State().unsupported.erase(format);
  else
    State().unsupported.insert(format);
}

// Matches the whole name, case included; std::less<> on the set lets a string_view be looked up
// without building a string.
bool DeviceInfo::HasSystemFeature(std::string_view feature) { return State().features.contains(feature); }

void DeviceInfo::SetSystemFeature(std::string feature, bool present) {
  if (present)
    State().features.insert(std::move(feature));
  else
    State().features.erase(feature);
}

}  // namespace engine::render
