#pragma once

class ByteReader;
class ByteWriter;

/// One piece of car state in the car-state packet: decides, writes and reads itself.
class ISyncItem {
 public:
  virtual ~ISyncItem() = default;

  /// Whether the item goes into this tick's packet.
  virtual bool ShouldSend(bool force) = 0;
  /// Appends the current value and remembers it as sent.
  virtual void Write(ByteWriter& writer) = 0;
  /// Reads a value and hands it to the receiving side.
  virtual void Read(ByteReader& reader) = 0;
  /// Bytes the item takes on the wire; fixed, so a packet's length can be checked before any item is applied.
  virtual int WireSize() const = 0;
};
