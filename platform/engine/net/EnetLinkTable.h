#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/net/EnetLibrary.h"

struct _ENetPeer;

namespace engine::net {

/// One socket link to the other side: its peer and when it last brought a message.
struct EnetLink {
  _ENetPeer* peer = nullptr;
  /// When it connected or last brought a message, on the socket library's clock.
  uint32_t heard = 0;
};

/// The links of one socket host by connection id, for both ends of the transport. `Link` is an
/// EnetLink with whatever one end keeps besides. Each link's peer carries its connection id, so
/// the host's events find their link; a peer taken out of the table carries none.
template <class Link = EnetLink>
class EnetLinkTable {
 public:
  /// The link of a connection; null when it has none.
  Link* Find(int connection) {
    auto it = links_.find(connection);
    return it == links_.end() ? nullptr : &it->second;
  }
  /// The link of the connection a peer carries; null for a peer taken out or never put in.
  Link* FindByPeer(const _ENetPeer* peer) { return Find(EnetLibrary::ConnectionOf(peer)); }

  /// A new link for `connection` over `peer`, heard from now.
  Link& Open(int connection, _ENetPeer* peer) {
    EnetLibrary::Bind(peer, connection);
    Link& link = links_[connection] = Link{};
    link.peer = peer;
    link.heard = EnetLibrary::Now();
    return link;
  }
  /// Something came over the connection's link.
  void Heard(int connection) {
    if (Link* link = Find(connection)) link->heard = EnetLibrary::Now();
  }
  /// Takes the connection's link out; its peer, returned, no longer carries the connection.
  /// Null when there was no link.
  _ENetPeer* Take(int connection) {
    auto it = links_.find(connection);
    if (it == links_.end()) return nullptr;
    _ENetPeer* peer = it->second.peer;
    EnetLibrary::Bind(peer, 0);
    links_.erase(it);
    return peer;
  }
  /// Gives up the links from which nothing at all came for `ms` (EnetLibrary::IsSilent): their
  /// peers are reset without a word to the other side. Returns their connections, in order.
  std::vector<int> DropSilent(int ms) {
    std::vector<int> dropped;
    for (auto it = links_.begin(); it != links_.end();) {
      if (!EnetLibrary::IsSilent(it->second.peer, it->second.heard, ms)) {
        ++it;
        continue;
      }
      dropped.push_back(it->first);
      _ENetPeer* peer = it->second.peer;
      it = links_.erase(it);
      EnetLibrary::Reset(peer);
    }
    return dropped;
  }

  int Size() const { return static_cast<int>(links_.size()); }
  auto begin() { return links_.begin(); }
  auto end() { return links_.end(); }

 private:
  std::map<int, Link> links_;
};

}  // namespace engine::net
