/*
 * Keeps one table of 32 layer names and converts between names, layer numbers and bit masks.
 * GetMask builds on NameToLayer, and a reset hook restores the default names, dropping those set
 * since.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Reset.h"

namespace engine {
namespace {

using Names = std::array<std::string, 32>;

// The project's layer table: the engine's built-in layers, then the game's.
Names Defaults() {
  Names n;
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  n[8] = "Kinemo_Vehicle";
  n[9] = "TrafficCar";
  n[10] = "TrafficCarVolume";
  n[11] = "Kinemo_DetachablePart";
  n[12] = "Kinemo_Prop";
  n[13] = "Vexa";
  n[14] = "Vexa_Trailer";
  n[15] = "Vexa_DetachablePart";
  n[16] = "Vexa_Crasher";
  n[17] = "Vexa_WheelCollider";
  n[20] = "Asphalt";
  return n;
}

// Built on first call, so it is ready even for code that runs during static initialisation.
Names& Table() {
  static Names names = Defaults();
  return names;
}

const bool registered = OnReset([] { Table() = Defaults(); });

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  auto& t = Table();
  for (int i = 0; i < 32; ++i)
    if (t[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return Table()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (auto name : names) {
    int layer = NameToLayer(name);
    // "Water" and "UI" give 16 | 32 = 48. The unsigned 1u keeps the shift valid for layer 31.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
  if (layer < 0 || layer > 31) return;
  Table()[static_cast<size_t>(layer)] = std::string(name);
}

}  // namespace engine
