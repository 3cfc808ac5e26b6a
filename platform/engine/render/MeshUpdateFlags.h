/*
 * Bit flags for mesh writes: each value is its own bit, so 1 | 8 gives 9 and both can be tested
 * separately.
 */
#pragma once

namespace engine::render {

/// What a mesh write may skip; combine with |.
enum class MeshUpdateFlags : int {
  Default = 0,
  DontValidateIndices = 1,
  DontResetBoneBounds = 2,
  DontNotifyMeshUsers = 4,
  DontRecalculateBounds = 8,
};

constexpr MeshUpdateFlags operator|(MeshUpdateFlags a, MeshUpdateFlags b) {
  return static_cast<MeshUpdateFlags>(static_cast<int>(a) | static_cast<int>(b));
}
// Always false for Default, which has no bits.
constexpr bool HasFlag(MeshUpdateFlags flags, MeshUpdateFlags flag) {
  return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

}  // namespace engine::render
