#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "sync/ISyncItem.h"

class ByteReader;
class ByteWriter;

/// The delta-coded car-state packet: a 16-bit presence mask (bit i = item i) and the items
/// whose bits are set, with every item forced out on each 70th tick.
class SyncPacket {
 public:
  static constexpr int FORCE_SEND_INTERVAL = 70;

  /// Appends an item; its position is its bit in the mask (at most 16 items).
  template <typename Item, typename... Args>
  Item& Add(Args&&... args) {
    auto item = std::make_unique<Item>(std::forward<Args>(args)...);
    Item& ref = *item;
    syncItems.push_back(std::move(item));
    return ref;
  }

  /// Sending side, once per tick: writes the packet; false when nothing was written.
  bool Send(ByteWriter& writer);
  /// Receiving side: reads one packet. A packet shorter than its mask announces is dropped
  /// whole before any item is applied (none). Otherwise gives the bits it applied.
  std::optional<uint16_t> Receive(ByteReader& reader);

  std::vector<std::unique_ptr<ISyncItem>> syncItems;
  bool forceSendValues = false;
  int forceSendCounter = 0;
};
