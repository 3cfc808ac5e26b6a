#pragma once

#include <functional>
#include <vector>

#include "sync/ISyncItem.h"

/// One bool of a BoolPackSyncItem, shared between the owning component and the item.
struct BoolInfo {
  std::function<bool()> get;
  std::function<void(bool)> set;
  /// The value last written.
  bool last = false;
};

/// Up to eight bools in one byte, entry i at bit i.
class BoolPackSyncItem : public ISyncItem {
 public:
  explicit BoolPackSyncItem(std::vector<BoolInfo>& boolInfos) : boolInfos(&boolInfos) {}

  bool ShouldSend(bool force) override;
  void Write(ByteWriter& writer) override;
  void Read(ByteReader& reader) override;
  int WireSize() const override { return 1; }

  std::vector<BoolInfo>* boolInfos;
};
