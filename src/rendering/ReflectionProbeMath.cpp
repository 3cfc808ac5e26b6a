/*
 * Decides which cube faces a probe update renders, whether the update may run at all, and which
 * blur levels the convolved mips read. The two gates keep their memory in a RefreshState owned by
 * the caller, and ScheduleFaces advances an index the caller also owns, so nothing is stored here.
 * The level functions share one path: a mip becomes a roughness, K turns that into a texel width,
 * and OctaveLevel turns the width into a fractional blur level.
 */
#include "rendering/ReflectionProbeMath.h"

#include <algorithm>
#include <cmath>

namespace ReflectionProbeMath {

int ClampFacesPerFrame(int facesPerFrame) { return std::clamp(facesPerFrame, 1, FaceCount); }

FaceSchedule ScheduleFaces(int& nextFaceIndex, int facesPerFrame) {
  const int f = ClampFacesPerFrame(facesPerFrame);
  // The double modulo also brings a negative index into 0..5: -1 becomes 5, where a single % would
  // leave -1 and make the shift below invalid.
  nextFaceIndex = ((nextFaceIndex % FaceCount) + FaceCount) % FaceCount;
  // Pairs stay aligned so a two-face update can replay one pair buffer.
  if (f == 2 && (nextFaceIndex & 1) != 0) nextFaceIndex &= ~1;
  FaceSchedule s;
  for (int i = 0; i < f; ++i) {
    const int face = (nextFaceIndex + i) % FaceCount;
    s.faces[static_cast<size_t>(i)] = face;
    s.mask |= 1 << face;
  }
  s.count = f;
  // The start is even here, so halving it names the pair: faces 4 and 5 give pair 2.
  if (f == 2) s.pairIndex = nextFaceIndex / 2;
  nextFaceIndex = (nextFaceIndex + f) % FaceCount;
  return s;
}

void RefreshState::RequestFullRefresh(float now) {
  facesRenderedMask = 0;
  hasStationaryAnchor = false;
  lastFullRefreshTime = now;
}

// May write to the state even when it returns true, so call it once per update. It clears
// facesRenderedMask but sets no bits in it; the caller has to record rendered faces, or the cube
// never counts as complete.
bool PassStationaryGate(RefreshState& s, bool skipWhenStationary, float epsilon, float keepalive,
                        const engine::Vector3& p, float now) {
  if (!skipWhenStationary || epsilon <= 0) return true;
  if (s.hasStationaryAnchor) {
    const engine::Vector3 d = p - s.stationaryAnchor;
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    if (squared <= epsilon * epsilon) {
      // A probe at rest still passes until all six faces are in the mask, so stopping never leaves
      // a half-updated cube.
      if (s.facesRenderedMask != AllFacesMask) return true;
      if (keepalive > 0 && now - s.lastFullRefreshTime >= keepalive) {
        s.facesRenderedMask = 0;
        s.lastFullRefreshTime = now;
        return true;
      }
      return false;
    }
  }
  // Reached on the first call or after a move beyond epsilon. The anchor changes only here, so
  // slow drift adds up against the old anchor until it crosses the threshold.
  s.facesRenderedMask = 0;
  s.stationaryAnchor = p;
  s.hasStationaryAnchor = true;
  s.lastFullRefreshTime = now;
  return true;
}

bool PassRefreshRateGate(RefreshState& s, float maxRefreshRate, int facesPerFrame, float now) {
  if (maxRefreshRate <= 0) return true;
  const float elapsed = now - s.lastCreditTime;
  s.lastCreditTime = now;
  // Credit is counted in faces: at a rate of 10 cubes a second, 0.02 s earns 0.02 * 10 * 6 = 1.2
  // faces. The cap of 6 stops a long pause from paying for a burst.
  if (elapsed > 0) s.faceCredit = std::min(s.faceCredit + elapsed * maxRefreshRate * 6.0f, 6.0f);
  const float faces = static_cast<float>(ClampFacesPerFrame(facesPerFrame));
  // A refused update keeps its credit, so the next calls build on it.
  if (s.faceCredit < faces) return false;
  s.faceCredit -= faces;
  return true;
}

int FullMipCount(int cubemapResolution) {
  int count = 1;
  // For 128 the loop runs seven times (128 down to 2), giving 8 mips.
  for (int r = cubemapResolution; r >= 2; r >>= 1) ++count;
  return count;
}

int MipCount(bool mergedPath, int convolvedMipCount, int cubemapResolution) {
  const int full = FullMipCount(cubemapResolution);
  if (convolvedMipCount <= 0 || !mergedPath) return full;
  if (convolvedMipCount == 1) return 2;
  return std::min(convolvedMipCount, full);
}

int ProbeShadowmapResolution(int requested) {
  if (requested <= 256) return 256;
  if (requested >= 4096) return 4096;
  int lower = 256;
  while (lower * 2 <= requested) lower *= 2;
  const int upper = lower * 2;
  // The strict comparison sends a tie upwards: 384 lies 128 from both 256 and 512 and becomes 512.
  const int power = requested - lower < upper - requested ? lower : upper;
  return std::clamp(power, 256, 4096);
}

float BlurTexel(int mip, int cubemapResolution) {
  const int half = std::max(cubemapResolution >> 1, 1);
  return (1.0f / static_cast<float>(half)) * std::ldexp(1.0f, std::max(mip - 1, 0));
}

namespace {

float Roughness(int mip) { return static_cast<float>(mip) / 6.0f; }

// The blur level that a roughness reads: the octave of k and the fraction within it.
float OctaveLevel(float k, int highest) {
  int n = 0;
  for (int i = highest; i >= 1; --i)
    if (std::ldexp(1.0f, i) <= k) {
      n = i;
      break;
    }
  const float low = std::ldexp(1.0f, n);
  // For k = 12 the octave starts at 8, so n = 3 and the level is 3 + 4 / 8 = 3.5.
  return static_cast<float>(n) + (k - low) / (2 * low - low);
}

float K(float roughness, int cubemapResolution) {
  return std::pow(roughness, 1.8f) * static_cast<float>(cubemapResolution);
}

}  // namespace

float LegacyCopyLevel(int mip, int cubemapResolution) {
  if ((cubemapResolution >> mip) < 2) return 7;
  return OctaveLevel(K(Roughness(mip), cubemapResolution), 7);
}

float MergedLevel(int mip, int mipCount, int fullMipCount, int cubemapResolution) {
  float r = 7.0f / 6.0f;
  if (mipCount >= 3) {
    // Spreads mips 1 to mipCount - 1 over roughness 1/6 to about 7/6. With 7 mips, mip 1 gives t =
    // 0 and mip 6 gives t = 1. Fewer than 3 mips would make the divisor zero or negative, hence
    // the fixed value above.
    const float t = std::clamp(static_cast<float>(mip - 1) / static_cast<float>(mipCount - 2), 0.0f, 1.0f);
    r = 1.0f / 6.0f + t * 0.99999994f;
  }
  const float level = (cubemapResolution >> mip) < 2
                          ? static_cast<float>(fullMipCount - 1)
                          : OctaveLevel(K(r, cubemapResolution), fullMipCount - 1);
  if (fullMipCount <= 1) return 0;
  // Squeezes a level of the full chain into the shorter one: with 5 mips out of 8, level 7 becomes
  // 4 / 7 * 7 = 4. The check above keeps the divisor from being zero.
  return static_cast<float>(mipCount - 1) / static_cast<float>(fullMipCount - 1) * level;
}

float DualCopyLevel(int mip, int cubemapResolution, float lodBiasMultiplier) {
  const float level = (cubemapResolution >> mip) < 2 ? 7.0f : OctaveLevel(K(Roughness(mip), cubemapResolution), 7);
  return level * lodBiasMultiplier;
}

engine::Vector3 FaceDirection(int face, float u, float v) {
  engine::Vector3 d;
  switch (face) {
    case 0: d = {1, -v, -u}; break;
    case 1: d = {-1, -v, u}; break;
    case 2: d = {u, 1, v}; break;
    case 3: d = {u, -1, -v}; break;
    case 4: d = {u, -v, 1}; break;
    default: d = {-u, -v, -1}; break;
  }
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (length < 0.00001f) return {};
  return {d.x / length, d.y / length, d.z / length};
}

}  // namespace ReflectionProbeMath
