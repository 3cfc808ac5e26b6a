#pragma once

#include <cstdint>

#include "sync/StateVexa.h"

class ByteReader;
class ByteWriter;
class GlideLinkVexa;

/// A StateVexa with the component it belongs to, and its wire form: three mask bytes, the
/// owner timestamp, the present fields and the configured trailing bytes, little-endian.
class NetworkStateVexa {
 public:
  static constexpr uint8_t positionMask = 1;
  static constexpr uint8_t rotationMask = 2;
  static constexpr uint8_t scaleMask = 4;
  static constexpr uint8_t velocityMask = 8;
  static constexpr uint8_t angularVelocityMask = 16;
  static constexpr uint8_t atPositionalRestMask = 64;
  static constexpr uint8_t atRotationalRestMask = 128;

  NetworkStateVexa() = default;
  /// Starts from the component's current car values, so omitted fields keep them.
  explicit NetworkStateVexa(GlideLinkVexa& glideLink) { copyFromGlideLink(glideLink); }

  void copyFromGlideLink(GlideLinkVexa& glideLink);

  static uint8_t encodeSyncInformation(bool position, bool rotation, bool scale, bool velocity, bool angularVelocity,
                                       bool atPositionalRest, bool atRotationalRest);
  static bool shouldSyncPosition(uint8_t mask) { return (mask & positionMask) != 0; }
  static bool shouldSyncRotation(uint8_t mask) { return (mask & rotationMask) != 0; }
  static bool shouldSyncScale(uint8_t mask) { return (mask & scaleMask) != 0; }
  static bool shouldSyncVelocity(uint8_t mask) { return (mask & velocityMask) != 0; }
  static bool shouldSyncAngularVelocity(uint8_t mask) { return (mask & angularVelocityMask) != 0; }
  static bool shouldBeAtPositionalRest(uint8_t mask) { return (mask & atPositionalRestMask) != 0; }
  static bool shouldBeAtRotationalRest(uint8_t mask) { return (mask & atRotationalRestMask) != 0; }

  /// Owner: writes what the component's send flags select and records it as last sent.
  void Serialize(ByteWriter& writer);
  /// Reads a state for `glideLink`. False when the bytes end before the masks are satisfied or
  /// the timestamp is not a finite number: then the component is left untouched and the record
  /// must be dropped.
  bool Deserialize(ByteReader& reader, GlideLinkVexa* glideLink);

  GlideLinkVexa* glideLink = nullptr;
  StateVexa state;
};
