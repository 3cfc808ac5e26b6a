#include "settings/VolumesList.h"

#include "engine/core/Reset.h"
#include "engine/render/Volume.h"

namespace {

std::unique_ptr<VolumesList>& Slot() {
  static std::unique_ptr<VolumesList> list;
  return list;
}

const bool registered = engine::OnReset([] { Slot().reset(); });

}  // namespace

VolumesList& VolumesList::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<VolumesList>();
  return *slot;
}
