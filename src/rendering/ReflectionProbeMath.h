#pragma once

#include <array>

#include "engine/math/Vector3.h"

/// The pure rules of the real-time probes: which faces render when, how many mips the cubes
/// hold and which blur level each convolved mip reads. The probe components only glue these
/// to the scene.
namespace ReflectionProbeMath {

constexpr int AllFacesMask = 63;
constexpr int FaceCount = 6;

/// The faces one update renders: `count` entries of `faces`, their bit mask, and the face
/// pair (0-1, 2-3, 4-5) when exactly two aligned faces render, else -1.
struct FaceSchedule {
  std::array<int, FaceCount> faces{};
  int count = 0;
  int mask = 0;
  int pairIndex = -1;
};

/// Faces per update are held to 1..6: the schedule has six slots.
int ClampFacesPerFrame(int facesPerFrame);
/// Schedules the next update from `nextFaceIndex` and advances it.
FaceSchedule ScheduleFaces(int& nextFaceIndex, int facesPerFrame);

/// What the gates remember between updates.
struct RefreshState {
  engine::Vector3 stationaryAnchor;
  bool hasStationaryAnchor = false;
  int facesRenderedMask = 0;
  float lastFullRefreshTime = 0;
  float faceCredit = 6;
  float lastCreditTime = 0;

  /// Forget the rendered faces and the anchor; restart the full-refresh clock.
  void RequestFullRefresh(float now);
};

/// Blocks while the probe stands still with a complete cube, apart from a full re-render every
/// `keepalive` seconds; moving farther than `epsilon` restarts the cube.
bool PassStationaryGate(RefreshState& state, bool skipWhenStationary, float epsilon, float keepalive,
                        const engine::Vector3& position, float now);
/// A bucket of face credit, `maxRefreshRate` cubes a second, holding at most one cube.
bool PassRefreshRateGate(RefreshState& state, float maxRefreshRate, int facesPerFrame, float now);

/// floor(log2 resolution) + 1; 1 for a resolution below 2.
int FullMipCount(int cubemapResolution);
/// Mips of the cubes: the full chain in the two-pass path or for 0 and below; 2 for 1; else
/// the count asked for, at most the full chain.
int MipCount(bool mergedPath, int convolvedMipCount, int cubemapResolution);
/// The probe's shadow map size: the nearest power of two (halfway goes up), within 256..4096.
int ProbeShadowmapResolution(int requested);

/// "_Texel" of blur mip m (m >= 1): 1 / (resolution >> 1), doubled per further level.
float BlurTexel(int mip, int cubemapResolution);
/// "_Level" of copy mip m in the two-pass path.
float LegacyCopyLevel(int mip, int cubemapResolution);
/// "_Level" of mip m in the merged path.
float MergedLevel(int mip, int mipCount, int fullMipCount, int cubemapResolution);
/// "_Level" of copy mip m of the two-view probe, scaled by its LOD bias multiplier.
float DualCopyLevel(int mip, int cubemapResolution, float lodBiasMultiplier);

/// The direction a face quad's corner (u, v in -1..1) looks along, normalised (zero when tiny).
engine::Vector3 FaceDirection(int face, float u, float v);

}  // namespace ReflectionProbeMath
