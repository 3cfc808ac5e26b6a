#include "engine/net/EnetLibrary.h"

#include <cstdlib>

#include <enet/enet.h>

namespace engine::net {

bool EnetLibrary::Ready() {
  static const bool ready = [] {
    if (enet_initialize() != 0) return false;
    std::atexit(enet_deinitialize);
    return true;
  }();
  return ready;
}

}  // namespace engine::net
