/*
 * Builds a text summary of the device from DeviceInfo and puts it in the label each time the
 * component is enabled.
 */
#include "settings/DeviceInfoDisplay.h"

#include <cmath>
#include <string_view>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/render/DeviceInfo.h"

using engine::render::DeviceInfo;

void DeviceInfoDisplay::OnEnable() {
  if (text) text->SetText(GetDeviceInfo());
}

std::string DeviceInfoDisplay::GetDeviceInfo() {
  return DeviceInfo::deviceModel() + "| " + DeviceInfo::operatingSystem() + "| " + DeviceInfo::processorType() +
         "| " + DeviceInfo::graphicsDeviceName() + "| " + DeviceInfo::graphicsDeviceVersion() +
         engine::Format("\nSupports compute shaders: {0}", DeviceInfo::supportsComputeShaders() ? "True" : "False") +
         "\nGraphics/System Memory: " + ConvertMBtoGB(DeviceInfo::graphicsMemorySize()) + "/" +
         ConvertMBtoGB(DeviceInfo::systemMemorySize()) + " GB";
}

std::string DeviceInfoDisplay::ConvertMBtoGB(int mb) {
  const float gb = static_cast<float>(mb) / 1024.0f;
  // Whole sizes drop the decimal: 4096 MB gives "4", while 3000 MB is about 2.93 and gives "2.9".
  // The lower bound sends 0 MB to the decimal branch, which gives "0.0".
  if (gb >= 1.0f && std::floor(gb) == gb) return engine::Format("{0}", static_cast<int>(gb));
  std::string text = engine::Format("{0:F1}", gb);
  // Shown in the device's culture: 1536 MB is "1,5" on a Russian phone.
  const std::string_view separator = engine::Culture::Current().numberDecimalSeparator;
  // The formatted number has a point as separator, so it is replaced only when the culture uses
  // something else.
  if (auto dot = text.find('.'); dot != std::string::npos && separator != ".") text.replace(dot, 1, separator);
  return text;
}
