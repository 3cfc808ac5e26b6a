/*
 * Turns the device's RAM into a shader chunk limit and hands it to the engine.
 */
#include "settings/ShaderChunkMemory.h"

#include <algorithm>

#include "engine/render/DeviceInfo.h"
#include "engine/render/Shader.h"

void ShaderChunkMemory::Init() { engine::render::Shader::SetMaximumChunksOverride(Resolve()); }

int ShaderChunkMemory::Resolve() { return Resolve(engine::render::DeviceInfo::systemMemorySize()); }

int ShaderChunkMemory::Resolve(int ramMb) {
  if (ramMb < MinPlausibleRam) return FallbackChunks;
  // 4096 MB gives 4096 / 900 = 4, while 2000 MB gives 2, raised to 3.
  return std::clamp(ramMb / RamMbPerChunk, MinChunks, MaxChunks);
}
