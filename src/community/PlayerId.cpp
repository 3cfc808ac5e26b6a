/*
 * Keeps one random id for the local player and exchanges ids with the room through a player
 * property. Local reads the id from the preferences on first use, makes and stores one when there
 * is none, and then answers from a cache that an engine reset empties. Publish puts that id into
 * the local player's properties, and Of reads and checks the id found on a given player.
 */
#include "community/PlayerId.h"

#include <openssl/rand.h>

#include <array>
#include <random>

#include "community/ModerationStore.h"
#include "engine/core/Reset.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/RoomPlayer.h"
#include "engine/text/Utf16.h"

namespace Moderation {
namespace {

std::optional<std::string>& Cached() {
  static std::optional<std::string> id;
  return id;
}

const bool registered = engine::OnReset([] { Cached().reset(); });

}  // namespace

std::string PlayerId::NewRandomId() {
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    std::random_device device;
    for (auto& byte : bytes) byte = static_cast<unsigned char>(device() & 0xFF);
  }
  // The top four bits of byte 6 become the version 4 and the top two bits of byte 8 the variant
  // 10: 0xAB in byte 6 turns into 0x4B.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  static constexpr char digits[] = "0123456789abcdef";
  std::string id;
  id.reserve(32);
  for (unsigned char byte : bytes) {
    id.push_back(digits[byte >> 4]);
    id.push_back(digits[byte & 0x0F]);
  }
  return id;
}

namespace {

bool IsPublishable(std::string_view id) {
  // Quick bounds first: a UTF-16 unit takes one to three UTF-8 bytes.
  if (id.empty() || id.size() > static_cast<size_t>(PlayerId::MaxLength) * 3) return false;
  // The limit counts UTF-16 units, so the exact length needs the conversion: 64 Cyrillic letters
  // take 128 bytes and still pass.
  return engine::text::ToUtf16(id).size() <= static_cast<size_t>(PlayerId::MaxLength);
}

}  // namespace

const std::string& PlayerId::Local() {
  auto& cached = Cached();
  if (!cached) {
    std::string id = engine::PlayerPrefs::GetString(PrefsKey);
    if (id.empty()) {
      id = NewRandomId();
      ModerationStore::WriteText(PrefsKey, id);
    }
    cached = std::move(id);
  }
  return *cached;
}

std::optional<std::string> PlayerId::Of(const engine::net::RoomPlayer* player) {
  if (!player) return std::nullopt;
  const std::string* id = player->CustomProperties().GetString(PropertyKey);
  if (!id || !IsPublishable(*id)) return std::nullopt;
  return *id;
}

void PlayerId::Publish() {
  auto player = engine::net::NetworkClient::LocalPlayer();
  if (!player) return;
  const std::string& local = Local();
  const std::string* published = player->CustomProperties().GetString(PropertyKey);
  if (published && *published == local) return;
  player->SetCustomProperties({{std::string(PropertyKey), local}});
}

}  // namespace Moderation
