#pragma once

#include <functional>

#include "sync/ISyncItem.h"

/// An item over one value of type T, compared with the raw value it last wrote.
template <typename T>
class SyncItem : public ISyncItem {
 public:
  /// The raw value of the last Write (not its quantised form).
  T lastSent{};
  std::function<T()> GetCurrent;
  std::function<void(const T&)> SetReceived;
  /// Optional; called after SetReceived.
  std::function<void(const T&)> PostSet;
  /// The change threshold, in the unit the subclass compares.
  float Precision = 0;

  void Write(ByteWriter& writer) final {
    T v = GetCurrent();
    Serialize(writer, v);
    lastSent = v;
  }

  void Read(ByteReader& reader) final {
    T v = Deserialize(reader);
    if (SetReceived) SetReceived(v);
    if (PostSet) PostSet(v);
  }

 protected:
  virtual void Serialize(ByteWriter& writer, const T& value) = 0;
  virtual T Deserialize(ByteReader& reader) = 0;
};
