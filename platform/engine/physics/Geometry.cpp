/*
 * Builds boxes, spheres and capsules with their world bounds, and tests them for overlap, contact
 * points, ray hits and sweeps. Overlap and Contact first reject pairs by bounds, then Dispatch
 * puts the two kinds in a fixed order and ContactOrdered picks the routine, often by reducing a
 * capsule to one sphere. Sphere sweeps become rays against a grown shape, while box sweeps repeat
 * the overlap test along the path and refine the first hit. Results are written only on success,
 * and directions are expected to have unit length, because distances are read straight from the
 * ray parameter.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine::detail {

// Writes the rotation matrix's columns without any trigonometry. A quarter turn about z, q = (0,
// 0, 0.7071, 0.7071), gives zz = wz = 0.5, so out[0] becomes (0, 1, 0).
void RotationAxes(const Quaternion& q, Vector3 (&out)[3]) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  out[0] = Vector3(1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy));
  out[1] = Vector3(2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx));
  out[2] = Vector3(2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy));
}

namespace {

using Kind = Primitive::Kind;

float Comp(const Vector3& v, int i) { return v[i]; }
void SetComp(Vector3& v, int i, float value) {
  if (i == 0)
    v.x = value;
  else if (i == 1)
    v.y = value;
  else
    v.z = value;
}
// Dot products with the axes undo the rotation because the axes are orthonormal. Lengths survive,
// so a distance measured in the box's frame also holds in the world.
Vector3 LocalDir(const Primitive& box, const Vector3& d) {
  return Vector3(Vector3::Dot(d, box.axes[0]), Vector3::Dot(d, box.axes[1]), Vector3::Dot(d, box.axes[2]));
}
Vector3 WorldDir(const Primitive& box, const Vector3& d) {
  return box.axes[0] * d.x + box.axes[1] * d.y + box.axes[2] * d.z;
}
Vector3 ToLocal(const Primitive& box, const Vector3& p) { return LocalDir(box, p - box.center); }
Vector3 ToWorld(const Primitive& box, const Vector3& p) { return box.center + WorldDir(box, p); }

// Each world extent sums the absolute reach of the three scaled axes. A unit half size turned 45
// degrees about z reaches 0.707 + 0.707 = 1.414 along x and y.
Bounds BoxBounds(const Vector3& c, const Vector3 (&axes)[3], const Vector3& h) {
  Vector3 ext;
  for (int i = 0; i < 3; ++i) {
    Vector3 ax = axes[i] * Comp(h, i);
    ext += Vector3(std::fabs(ax.x), std::fabs(ax.y), std::fabs(ax.z));
  }
  Bounds b;
  b.center = c;
  b.extents = ext;
  return b;
}

// Exactly (0, 0, 0, 1), positive zeros included: other zeros can leave negative zeros in the axes.
bool IsIdentityBits(const Quaternion& q) {
  return std::bit_cast<uint32_t>(q.x) == 0 && std::bit_cast<uint32_t>(q.y) == 0 && std::bit_cast<uint32_t>(q.z) == 0 &&
         q.w == 1.0f;
}

// Closest points between segments p1-q1 and p2-q2 (parameters s and t).
void SegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, float& s, float& t) {
  Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
  const float eps = 1e-9f;
  // Segments shrunk to a point are handled first, since the general case divides by both squared
  // lengths.
  if (a <= eps && e <= eps) {
    s = t = 0;
    return;
  }
  if (a <= eps) {
    s = 0;
    t = std::clamp(f / e, 0.0f, 1.0f);
    return;
  }
  float c = Vector3::Dot(d1, r);
  if (e <= eps) {
    t = 0;
    s = std::clamp(-c / a, 0.0f, 1.0f);
    return;
  }
  float b = Vector3::Dot(d1, d2), denom = a * e - b * b;
  // For parallel segments denom is near zero and many pairs are equally close, so s = 0 is taken
  // and t follows from it.
  s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
  t = (b * s + f) / e;
  // When t falls off its segment it is pinned to that end, and s must be solved again for the
  // pinned point; the earlier s belonged to a point outside the segment.
  if (t < 0) {
    t = 0;
    s = std::clamp(-c / a, 0.0f, 1.0f);
  } else if (t > 1) {
    t = 1;
    s = std::clamp((b - c) / a, 0.0f, 1.0f);
  }
}

// The normal points from b to a, and the contact lies midway through the overlap. With both radii
// 1 and centres 1.5 apart, depth is 0.5 and the point sits 1 - 0.25 = 0.75 from cb.
bool SphereSphere(const Vector3& ca, float ra, const Vector3& cb, float rb, Manifold& out) {
  Vector3 d = ca - cb;
  float dist2 = d.sqrMagnitude(), r = ra + rb;
  if (dist2 > r * r) return false;
  float dist = std::sqrt(dist2);
  // Coincident centres give no direction, and dividing by their distance would yield NaN, so up
  // stands in.
  out.normal = dist > 1e-6f ? d / dist : Vector3::up();
  out.depth = r - dist;
  out.count = 1;
  out.points[0] = cb + out.normal * (rb - out.depth * 0.5f);
  return true;
}

// Sphere (a) against box (b).
bool SphereBox(const Vector3& c, float r, const Primitive& box, Manifold& out) {
  Vector3 local = ToLocal(box, c);
  // Clamping the centre to the box gives the nearest box point. A centre inside is left unchanged,
  // so d becomes zero and the branch for inner centres takes over.
  Vector3 q = Vector3::Min(Vector3::Max(local, -box.half), box.half);
  Vector3 d = local - q;
  float dist2 = d.sqrMagnitude();
  if (dist2 > r * r) return false;
  Vector3 nLocal;
  if (dist2 > 1e-12f) {
    float dist = std::sqrt(dist2);
    nLocal = d / dist;
    out.depth = r - dist;
  } else {
    // Centre inside: leave through the nearest face.
    int best = 0;
    float bestGap = 1e30f;
    for (int i = 0; i < 3; ++i) {
      float gap = Comp(box.half, i) - std::fabs(Comp(local, i));
      if (gap < bestGap) {
        bestGap = gap;
        best = i;
      }
    }
    // The sphere is pushed out through the nearest face, and q moves onto that face. With a half
    // size of 1, a centre at 0.8 and r = 0.5, the gap is 0.2 and the depth 0.7.
    SetComp(nLocal, best, Comp(local, best) >= 0 ? 1.0f : -1.0f);
    SetComp(q, best, Comp(nLocal, best) * Comp(box.half, best));
    out.depth = r + bestGap;
  }
  out.normal = WorldDir(box, nLocal);
  out.count = 1;
  out.points[0] = ToWorld(box, q);
  return true;
}

// Signed distance from a local point to a box centred at the origin.
float BoxSdf(const Vector3& half, const Vector3& p) {
  // Outside, the positive parts of q give the distance; inside, they are all zero and the largest
  // (least negative) part remains. For a half size of 1 on each axis, (2, 0, 0) gives 1 and (0.5,
  // 0, 0) gives -0.5.
  Vector3 q(std::fabs(p.x) - half.x, std::fabs(p.y) - half.y, std::fabs(p.z) - half.z);
  Vector3 outside = Vector3::Max(q, Vector3::zero());
  return outside.magnitude() + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
}

// The segment point deepest in (or nearest to) the box; the signed distance is convex along the segment.
Vector3 SegmentPointNearBox(const Vector3& a, const Vector3& b, const Primitive& box) {
  Vector3 la = ToLocal(box, a), lb = ToLocal(box, b);
  // Ternary search: each round keeps two thirds of the range, so 40 rounds shrink it to about 1e-7
  // of the segment. Convexity is what makes dropping the worse third valid. On a tie the lower
  // part is kept.
  float lo = 0, hi = 1;
  for (int i = 0; i < 40; ++i) {
    float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (BoxSdf(box.half, Vector3::LerpUnclamped(la, lb, m1)) <= BoxSdf(box.half, Vector3::LerpUnclamped(la, lb, m2)))
      hi = m2;
    else
      lo = m1;
  }
  return Vector3::LerpUnclamped(a, b, (lo + hi) * 0.5f);
}

// The corner farthest along dir: each axis adds its half size with the sign of its dot product. A
// zero dot takes the positive side.
Vector3 BoxSupport(const Primitive& box, const Vector3& dir) {
  Vector3 p = box.center;
  for (int i = 0; i < 3; ++i) {
    const Vector3& ax = box.axes[i];
    p += ax * (Vector3::Dot(ax, dir) >= 0 ? Comp(box.half, i) : -Comp(box.half, i));
  }
  return p;
}

// Separating axis test over three face axes of each box and up to nine edge cross products. One
// axis with a gap proves the boxes apart; otherwise the axis of least overlap becomes the normal.
// A null out asks only for yes or no.
bool BoxBox(const Primitive& A, const Primitive& B, Manifold* out) {
  // Separating axes in A's frame: R[i][j] = A_i . B_j, so face and edge tests are scalar work.
  const Vector3(&axA)[3] = A.axes;
  const Vector3(&axB)[3] = B.axes;
  float R[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Vector3::Dot(axA[i], axB[j]);
      absR[i][j] = std::fabs(R[i][j]);
    }
  const Vector3 d = B.center - A.center;
  const float t[3] = {Vector3::Dot(d, axA[0]), Vector3::Dot(d, axA[1]), Vector3::Dot(d, axA[2])};
  const float ha[3] = {A.half.x, A.half.y, A.half.z}, hb[3] = {B.half.x, B.half.y, B.half.z};
  float bestOverlap = 1e30f;
  Vector3 bestAxis;
  // An axis of length `len`: overlap and distance are scaled by it until the best one is chosen.
  auto keep = [&](float overlap, float dist, float len, float bias, const Vector3& axis) {
    if (!out) return;
    // Cross products are not unit length, so overlap is divided by len before axes are compared.
    float o = overlap / len * bias;
    if (o < bestOverlap) {
      bestOverlap = o;
      // dist is measured from A to B, so a positive one flips the axis; the normal then points
      // from B towards A.
      bestAxis = dist > 0 ? -axis / len : axis / len;
    }
  };
  for (int i = 0; i < 3; ++i) {
    float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    // Both half sizes projected on the axis, less the centre distance. Reaches of 1 and 1 with
    // centres 1.5 apart leave an overlap of 0.5; exactly 0 still counts as touching.
    float overlap = ha[i] + rb - std::fabs(t[i]);
    if (overlap < 0) return false;
    keep(overlap, t[i], 1.0f, 1.0f, axA[i]);
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    float dist = Vector3::Dot(d, axB[j]);
    float overlap = ra + hb[j] - std::fabs(dist);
    if (overlap < 0) return false;
    keep(overlap, dist, 1.0f, 1.0f, axB[j]);
  }
  // Boxes whose axes line up (a car on the road) have edge axes that repeat the face axes: skip them.
  bool aligned = true;
  for (int i = 0; i < 3 && aligned; ++i)
    aligned = std::max(absR[i][0], std::max(absR[i][1], absR[i][2])) >= 1 - 1e-6f;
  // Edge axes win only when clearly shallower, so resting boxes keep face normals.
  for (int i = 0; i < 3 && !aligned; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      Vector3 L = Vector3::Cross(axA[i], axB[j]);
      float len2 = L.sqrMagnitude();
      if (len2 < 1e-8f) continue;  // parallel edges: the face axes decide
      float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      // This is d dotted with the cross product, written out in A's frame so that t and R can be
      // reused.
      float dist = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      float overlap = ra + rb - std::fabs(dist);
      if (overlap < 0) return false;
      // The factor 1.1 handicaps edges: an edge overlap of 0.10 competes as 0.11 and loses to a
      // face overlap of 0.105.
      keep(overlap, dist, std::sqrt(len2), 1.1f, L);
    }
  }
  if (!out) return true;
  out->normal = bestAxis;
  out->depth = 0;
  // The manifold belongs to the caller and may hold an earlier result; points are appended below,
  // so the count has to start at zero.
  out->count = 0;
  // Vertices of each box inside the other, deepest first; corners are placed in the other box's frame.
  // Plain floats: a Vector3 would clear all sixteen slots before any is used.
  struct Candidate {
    float x, y, z;
    float depth;
  };
  // Sixteen slots cover the worst case of eight corners from each box.
  Candidate found[16];
  int n = 0;
  auto gather = [&](const Primitive& P, const Primitive& Q, const Vector3& center, const Vector3 (&axes)[3]) {
    // Corner v = center + sum of +-axes[i] * half[i], the signs read from v's bits; built up axis by axis.
    const Vector3 e[3] = {axes[0] * P.half.x, axes[1] * P.half.y, axes[2] * P.half.z};
    Vector3 local[8];
    local[0] = center - e[0];
    local[1] = center + e[0];
    for (int i = 1; i < 3; ++i) {
      int half = 1 << i;
      for (int v = 0; v < half; ++v) {
        // The plus corner is written first, because the next line overwrites local[v], which both
        // corners start from.
        local[v + half] = local[v] + e[i];
        local[v] = local[v] - e[i];
      }
    }
    for (int v = 0; v < 8; ++v) {
      const Vector3& l = local[v];
      // The slack of 1e-4 keeps corners that rest on a face from being lost to rounding.
      if (std::fabs(l.x) - Q.half.x > 1e-4f || std::fabs(l.y) - Q.half.y > 1e-4f || std::fabs(l.z) - Q.half.z > 1e-4f)
        continue;  // outside along one axis already
      float sd = BoxSdf(Q.half, l);
      if (sd > 1e-4f) continue;
      // The bits of v must mean the same signs as in the build-up above: bit 0 is x, bit 1 is y,
      // bit 2 is z. Otherwise the depth would be paired with another corner.
      Vector3 corner((v & 1) ? P.half.x : -P.half.x, (v & 2) ? P.half.y : -P.half.y, (v & 4) ? P.half.z : -P.half.z);
      Vector3 p = ToWorld(P, corner);
      found[n++] = {p.x, p.y, p.z, -sd};
    }
  };
  // Rows of R are A's axes seen from B, and columns are B's axes seen from A, so neither set needs
  // new dot products.
  const Vector3 aAxesInB[3] = {Vector3(R[0][0], R[0][1], R[0][2]), Vector3(R[1][0], R[1][1], R[1][2]),
                               Vector3(R[2][0], R[2][1], R[2][2])};
  const Vector3 bAxesInA[3] = {Vector3(R[0][0], R[1][0], R[2][0]), Vector3(R[0][1], R[1][1], R[2][1]),
                               Vector3(R[0][2], R[1][2], R[2][2])};
  gather(A, B, LocalDir(B, -d), aAxesInB);
  gather(B, A, Vector3(t[0], t[1], t[2]), bAxesInA);
  // Only the first kMaxPoints candidates are kept, so sorting decides which survive. Corners of
  // equal depth come in no guaranteed order.
  std::sort(found, found + n, [](const Candidate& x, const Candidate& y) { return x.depth > y.depth; });
  for (int i = 0; i < n && out->count < Manifold::kMaxPoints; ++i)
    out->points[out->count++] = Vector3(found[i].x, found[i].y, found[i].z);
  // Two boxes can cross edge to edge with no corner inside either. The midpoint between their
  // facing support corners then serves as the single contact, so a successful result has at least
  // one point.
  if (out->count == 0) {
    out->points[0] = (BoxSupport(A, -bestAxis) + BoxSupport(B, bestAxis)) * 0.5f;
    out->count = 1;
  }
  // Penetration along the chosen normal, measured on the supporting features.
  out->depth = std::max(0.0f, Vector3::Dot(BoxSupport(B, bestAxis) - BoxSupport(A, -bestAxis), bestAxis));
  return true;
}

// Expects kinds in the order sphere, capsule, box; a reversed mixed pair falls through to false.
// Dispatch guarantees that order, and a new kind needs a case in both.
bool ContactOrdered(const Primitive& a, const Primitive& b, Manifold* out) {
  // The sphere routines write their result unconditionally, so a query without a manifold gets a
  // throwaway one. BoxBox receives out itself, as null lets it stop early.
  Manifold scratch;
  Manifold& m = out ? *out : scratch;
  switch (a.kind) {
    case Kind::Sphere:
      switch (b.kind) {
        case Kind::Sphere:
          return SphereSphere(a.center, a.radius, b.center, b.radius, m);
        case Kind::Box:
          return SphereBox(a.center, a.radius, b, m);
        case Kind::Capsule: {
          // A capsule is a sphere slid along a segment, so only its sphere nearest to the other
          // centre matters.
          Vector3 c = Vector3::LerpUnclamped(b.a, b.b, ClosestOnSegment(b.a, b.b, a.center));
          return SphereSphere(a.center, a.radius, c, b.radius, m);
        }
      }
      break;
    case Kind::Capsule:
      switch (b.kind) {
        case Kind::Capsule: {
          float s, t;
          SegmentSegment(a.a, a.b, b.a, b.b, s, t);
          return SphereSphere(Vector3::LerpUnclamped(a.a, a.b, s), a.radius, Vector3::LerpUnclamped(b.a, b.b, t),
                              b.radius, m);
        }
        case Kind::Box:
          return SphereBox(SegmentPointNearBox(a.a, a.b, b), a.radius, b, m);
        default:
          break;
      }
      break;
    case Kind::Box:
      if (b.kind == Kind::Box) return BoxBox(a, b, out);
      break;
  }
  return false;
}

bool Dispatch(const Primitive& a, const Primitive& b, Manifold* out) {
  // Handle each unordered kind pair once; flip the normal when the order was swapped.
  bool swap = (a.kind == Kind::Box && b.kind != Kind::Box) || (a.kind == Kind::Capsule && b.kind == Kind::Sphere);
  if (!swap) return ContactOrdered(a, b, out);
  if (!ContactOrdered(b, a, out)) return false;
  // For a box and a sphere the routine ran as sphere and box, giving a normal from box to sphere.
  // Negating it restores the rule that normals point from the second argument to the first.
  if (out) out->normal = -out->normal;
  return true;
}

// Solves t² + 2bt + cc = 0, which relies on d having unit length. From 5 m away towards a radius
// of 1, b = -5 and cc = 24, so disc = 1 and t = 4.
bool RaySphere(const Vector3& c, float r, const Vector3& o, const Vector3& d, float maxDistance, RayResult& out) {
  Vector3 oc = o - c;
  float b = Vector3::Dot(oc, d), cc = Vector3::Dot(oc, oc) - r * r;
  // A negative cc means the origin is inside the sphere, which counts as a miss.
  if (cc < 0) return false;
  float disc = b * b - cc;
  if (disc < 0) return false;
  float t = -b - std::sqrt(disc);
  if (t < 0 || t > maxDistance) return false;
  out.distance = t;
  out.point = o + d * t;
  out.normal = (out.point - c).normalized();
  return true;
}

// Tries the cylinder side, then a sphere at each end. Each hit lowers best.distance, which limits
// the next test, so the nearest one remains.
bool RayCapsule(const Vector3& a, const Vector3& b, float r, const Vector3& o, const Vector3& d, float maxDistance,
                RayResult& out) {
  Vector3 nearest = Vector3::LerpUnclamped(a, b, ClosestOnSegment(a, b, o));
  // The inside test must cover the whole capsule: an origin in the middle of the cylinder lies
  // outside both end spheres and could otherwise hit one from within.
  if ((o - nearest).sqrMagnitude() < r * r) return false;
  bool hit = false;
  RayResult best;
  best.distance = maxDistance;
  Vector3 axis = b - a;
  float len = axis.magnitude();
  if (len > 1e-6f) {
    Vector3 u = axis / len, w = o - a;
    // Removing the parts along the axis turns the side test into a ray against a circle.
    Vector3 dp = d - u * Vector3::Dot(d, u), wp = w - u * Vector3::Dot(w, u);
    float A = Vector3::Dot(dp, dp), B = 2 * Vector3::Dot(dp, wp), C = Vector3::Dot(wp, wp) - r * r;
    // A ray parallel to the axis cannot enter through the side, and A would be a zero divisor; the
    // end spheres handle it.
    if (A > 1e-9f) {
      float disc = B * B - 4 * A * C;
      if (disc >= 0) {
        float t = (-B - std::sqrt(disc)) / (2 * A);
        float s = Vector3::Dot(w + d * t, u);
        // Hits beyond either end of the segment lie on the endless cylinder, not on the capsule.
        if (t >= 0 && t <= best.distance && s >= 0 && s <= len) {
          hit = true;
          best.distance = t;
          best.point = o + d * t;
          best.normal = (best.point - (a + u * s)).normalized();
        }
      }
    }
  }
  RayResult cap;
  if (RaySphere(a, r, o, d, best.distance, cap)) {
    hit = true;
    best = cap;
  }
  if (RaySphere(b, r, o, d, best.distance, cap)) {
    hit = true;
    best = cap;
  }
  if (hit) out = best;
  return hit;
}

// Ray against an axis-aligned box centred at the origin (local space); entering axis gives the normal.
bool RayLocalBox(const Vector3& half, const Vector3& o, const Vector3& d, float maxDistance, float& t, int& axis,
                 float& sign) {
  float tmin = -1e30f, tmax = 1e30f;
  axis = 0;
  sign = 1;
  for (int i = 0; i < 3; ++i) {
    float oi = Comp(o, i), di = Comp(d, i), h = Comp(half, i);
    // A ray parallel to this pair of faces hits only if it already runs between them; dividing by
    // di would blow up.
    if (std::fabs(di) < 1e-12f) {
      if (oi < -h || oi > h) return false;
      continue;
    }
    // Entry and exit distances for one pair of faces. With h = 1, an origin at -5 and direction +1
    // they are 4 and 6, and the entry normal is -1. The latest entry over the axes is the hit.
    float t1 = (-h - oi) / di, t2 = (h - oi) / di;
    float s = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = s;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  // A negative entry means the origin is inside the box or already past it; both are misses.
  if (tmin < 0 || tmin > maxDistance) return false;
  t = tmin;
  return true;
}

// Pieces are made hundreds of times a step: copying a made one is cheaper than clearing a new one
// field by field.
const Primitive& Blank() {
  static const Primitive blank;
  return blank;
}

}  // namespace

Primitive Primitive::MakeBox(const Vector3& center, const Quaternion& rotation, const Vector3& half) {
  Primitive p = Blank();
  p.kind = Kind::Box;
  p.center = center;
  p.rotation = rotation;
  p.half = Vector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z));
  // Unturned (most queries, cars that keep their heading): the axes are the world's and the bounds are
  // the box itself, the very values the general path works out.
  if (IsIdentityBits(rotation) && std::isfinite(p.half.x) && std::isfinite(p.half.y) && std::isfinite(p.half.z)) {
    // The axes need no writing here, since the copied blank already holds the world's. Non-finite
    // sizes skip this shortcut because the general path multiplies them by zeros, which gives NaN.
    p.axisAligned = true;
    p.bounds.center = center;
    p.bounds.extents = p.half;
    return p;
  }
  RotationAxes(rotation, p.axes);
  // Turns that land exactly on the world's axes count too: a half turn about y gives only 0, 1 and
  // -1. The comparison is exact because Overlap then trusts the bounds alone.
  p.axisAligned = true;
  for (const Vector3& a : p.axes)
    for (int i = 0; i < 3; ++i) p.axisAligned = p.axisAligned && (a[i] == 0 || a[i] == 1 || a[i] == -1);
  p.bounds = BoxBounds(center, p.axes, p.half);
  return p;
}

Primitive Primitive::MakeSphere(const Vector3& center, float radius) {
  Primitive p = Blank();
  p.kind = Kind::Sphere;
  p.center = center;
  // axisAligned stays false from the blank, so Overlap never takes a sphere's bounds for its
  // shape.
  p.radius = std::fabs(radius);
  p.bounds.center = center;
  p.bounds.extents = Vector3(p.radius, p.radius, p.radius);
  return p;
}

Primitive Primitive::MakeCapsule(const Vector3& a, const Vector3& b, float radius) {
  Primitive p = Blank();
  p.kind = Kind::Capsule;
  p.a = a;
  p.b = b;
  p.center = (a + b) * 0.5f;
  p.radius = std::fabs(radius);
  Vector3 r(p.radius, p.radius, p.radius);
  p.bounds.SetMinMax(Vector3::Min(a, b) - r, Vector3::Max(a, b) + r);
  return p;
}

float ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
  Vector3 ab = b - a;
  float len2 = ab.sqrMagnitude();
  // A segment without length has one point, and dividing by len2 would fail. Otherwise, for a
  // segment from 0 to 4 on x and a point at x = 1, the result is 4 / 16 = 0.25.
  if (len2 < 1e-12f) return 0;
  return std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
}

bool Overlap(const Primitive& a, const Primitive& b) {
  if (!a.bounds.Intersects(b.bounds)) return false;
  if (a.axisAligned && b.axisAligned) return true;  // two boxes that are their own bounds
  return Dispatch(a, b, nullptr);
}

// Aligned boxes get no shortcut here, because the normal, depth and points still have to be worked
// out. On false the manifold is left as it was.
bool Contact(const Primitive& a, const Primitive& b, Manifold& out) {
  if (!a.bounds.Intersects(b.bounds)) return false;
  return Dispatch(a, b, &out);
}

bool Raycast(const Primitive& p, const Vector3& origin, const Vector3& dir, float maxDistance, RayResult& out) {
  switch (p.kind) {
    case Kind::Sphere:
      return RaySphere(p.center, p.radius, origin, dir, maxDistance, out);
    case Kind::Capsule:
      return RayCapsule(p.a, p.b, p.radius, origin, dir, maxDistance, out);
    case Kind::Box: {
      float t, sign;
      int axis;
      // The ray is turned into the box's frame. Rotation keeps lengths, so t applies unchanged to
      // the world ray below.
      if (!RayLocalBox(p.half, ToLocal(p, origin), LocalDir(p, dir), maxDistance, t, axis, sign)) return false;
      Vector3 n;
      SetComp(n, axis, sign);
      out.distance = t;
      out.point = origin + dir * t;
      out.normal = WorldDir(p, n);
      return true;
    }
  }
  return false;
}

bool SphereCast(const Primitive& p, const Vector3& origin, float radius, const Vector3& dir, float maxDistance,
                RayResult& out) {
  // A sweep that starts inside the collider does not report it.
  if (Overlap(Primitive::MakeSphere(origin, radius), p)) return false;
  switch (p.kind) {
    case Kind::Sphere:
      // Sweeping a sphere equals casting its centre against the target grown by the sphere's
      // radius. The hit is where the centre stops, so the point is then moved back to the real
      // surface.
      if (!RaySphere(p.center, p.radius + radius, origin, dir, maxDistance, out)) return false;
      out.point = p.center + out.normal * p.radius;
      return true;
    case Kind::Capsule:
      if (!RayCapsule(p.a, p.b, p.radius + radius, origin, dir, maxDistance, out)) return false;
      out.point = out.point - out.normal * radius;
      return true;
    case Kind::Box: {
      Vector3 o = ToLocal(p, origin), d = LocalDir(p, dir);
      Vector3 grown = p.half + Vector3(radius, radius, radius);
      float t, sign;
      int axis;
      if (!RayLocalBox(grown, o, d, maxDistance, t, axis, sign)) return false;
      Vector3 hit = o + d * t;
      // Counts the axes on which the hit lies beyond the real box. With a half size of 1 and
      // radius 0.5, (1.5, 0.2, 0) counts one and is a face hit; (1.5, 1.3, 0) counts two and needs
      // the rounded edge.
      int outside = 0;
      for (int i = 0; i < 3; ++i)
        if (std::fabs(Comp(hit, i)) > Comp(p.half, i) + 1e-6f) ++outside;
      RayResult local;
      if (outside <= 1) {
        Vector3 n;
        SetComp(n, axis, sign);
        local.distance = t;
        local.normal = n;
        local.point = hit - n * radius;
      } else {
        // Corner or edge region of the rounded box: the swept sphere meets one of the twelve edges.
        bool any = false;
        local.distance = maxDistance;
        // Three directions times four sign pairs make the twelve edges. Each is a capsule of the
        // sphere's radius, whose round ends also cover the corners.
        for (int i = 0; i < 3; ++i) {
          int j = (i + 1) % 3, k = (i + 2) % 3;
          for (int s = 0; s < 4; ++s) {
            Vector3 e0, e1;
            SetComp(e0, i, -Comp(p.half, i));
            SetComp(e1, i, Comp(p.half, i));
            float vj = (s & 1) ? Comp(p.half, j) : -Comp(p.half, j);
            float vk = (s & 2) ? Comp(p.half, k) : -Comp(p.half, k);
            SetComp(e0, j, vj);
            SetComp(e1, j, vj);
            SetComp(e0, k, vk);
            SetComp(e1, k, vk);
            RayResult r;
            if (RayCapsule(e0, e1, radius, o, d, local.distance, r)) {
              any = true;
              local = r;
              local.point = r.point - r.normal * radius;
            }
          }
        }
        // The ray clipped the sharp corner of the grown box but passed outside the rounded one.
        if (!any) return false;
      }
      out.distance = local.distance;
      out.normal = WorldDir(p, local.normal);
      out.point = ToWorld(p, local.point);
      return true;
    }
  }
  return false;
}

bool BoxCast(const Primitive& p, const Primitive& box, const Vector3& dir, float maxDistance, RayResult& out) {
  if (Overlap(box, p)) return false;
  // Start where the swept bounds first reach the target's bounds.
  float enter = 0, leave = maxDistance;
  for (int i = 0; i < 3; ++i) {
    // Travel needed to start and to stop overlapping on this axis. A target spanning 5 to 6 and a
    // box spanning -1 to 1 give 4 and 7 for direction +1.
    float lo = Comp(p.bounds.min(), i) - Comp(box.bounds.max(), i);
    float hi = Comp(p.bounds.max(), i) - Comp(box.bounds.min(), i);
    float di = Comp(dir, i);
    if (std::fabs(di) < 1e-12f) {
      if (lo > 0 || hi < 0) return false;
      continue;
    }
    float t1 = lo / di, t2 = hi / di;
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    if (enter > leave) return false;
  }
  auto minHalf = [](const Primitive& q) {
    if (q.kind == Kind::Box) return std::min(q.half.x, std::min(q.half.y, q.half.z));
    return q.radius;
  };
  // Steps are half the smaller half size, so half sizes of 0.2 and 1 give 0.1. The next line
  // lengthens them on long paths to hold the walk to roughly 4096 steps.
  float step = std::max(0.01f, 0.5f * std::min(minHalf(box), minHalf(p)));
  step = std::max(step, (leave - enter) / 4096.0f);
  auto at = [&](float t) {
    Primitive moved = box;
    // Only the centre and bounds move, as axes and half sizes do not depend on position. Capsule
    // ends would stay behind, so the swept shape must not be a capsule.
    moved.center += dir * t;
    moved.bounds.center += dir * t;
    return moved;
  };
  float free = enter, t = enter;
  bool hit = false;
  while (true) {
    if (Overlap(at(t), p)) {
      hit = true;
      break;
    }
    free = t;
    // Clamping t to leave makes the last position get tested too before the loop ends.
    if (t >= leave) break;
    t = std::min(t + step, leave);
  }
  if (!hit) return false;
  // Bisection keeps t overlapping and free clear while halving the gap between them. If the first
  // position already hit, both are equal and nothing changes.
  for (int i = 0; i < 24; ++i) {
    float mid = (free + t) * 0.5f;
    if (Overlap(at(mid), p))
      t = mid;
    else
      free = mid;
  }
  Manifold m;
  // Contact needs an overlapping pose, hence t, while the reported distance is free, the last
  // clear position.
  if (!Contact(at(t), p, m)) return false;
  out.distance = free;
  out.normal = m.normal;
  Vector3 sum;
  for (int i = 0; i < m.count; ++i) sum += m.points[i];
  // A successful Contact yields at least one point, so the count is never zero here.
  out.point = sum / static_cast<float>(m.count);
  return true;
}

}  // namespace engine::detail
