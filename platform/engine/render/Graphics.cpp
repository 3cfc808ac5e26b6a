/*
 * Runs GPU commands by applying the ones with a lasting effect and appending each to one shared
 * log. Blits and command buffers both end in Record, so the log keeps the order in which they ran;
 * draws and dispatches are logged without further effect here.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Reset.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine::render {
namespace {

// A long run executes work every frame; only the most recent commands are kept.
constexpr size_t kKept = 8192;

std::vector<GpuCommand>& Executed() {
  static std::vector<GpuCommand> executed;
  return executed;
}

const bool registered = OnReset([] { Executed().clear(); });

// The commands whose effect outlives the command list: global values and generated mips.
void Apply(const GpuCommand& command) {
  switch (command.kind) {
    case GpuCommand::Kind::SetGlobalFloat:
      Shader::SetGlobalFloat(command.propertyId, command.value.x);
      break;
    case GpuCommand::Kind::SetGlobalVector:
      Shader::SetGlobalVector(command.propertyId, command.value);
      break;
    case GpuCommand::Kind::SetGlobalTexture:
      // A source without a texture, such as a temporary id, leaves the global as it was.
      if (command.source.texture) Shader::SetGlobalTexture(command.propertyId, command.source.texture);
      break;
    case GpuCommand::Kind::GenerateMips:
      if (command.destination.texture) command.destination.texture->GenerateMips();
      break;
    default:
      break;
  }
}

}  // namespace

void Graphics::Record(GpuCommand command) {
  auto& executed = Executed();
  // Drops the oldest 4096 at once, so the costly shift happens once per 4096 commands instead of
  // on each call. Positions in executed() therefore move during a long run.
  if (executed.size() >= kKept) executed.erase(executed.begin(), executed.begin() + kKept / 2);
  Apply(command);
  executed.push_back(std::move(command));
}

void Graphics::ExecuteCommandBuffer(const CommandBuffer& buffer) {
  for (const GpuCommand& command : buffer.commands()) Record(command);
}

void Graphics::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
                    const Material* material, int pass) {
  CommandBuffer once;
  once.Blit(source, destination, material, pass);
  ExecuteCommandBuffer(once);
}

const std::vector<GpuCommand>& Graphics::executed() { return Executed(); }

void Graphics::ClearExecuted() { Executed().clear(); }

}  // namespace engine::render
