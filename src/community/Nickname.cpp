/*
 * Decides which nickname the multiplayer client carries. Apply remembers the chosen name and
 * passes on either it or the placeholder, depending on the penalty; Reapply repeats that choice
 * when the penalty state or room may have changed. The remembered name lives in memory until a
 * reset, after which the stored one is used.
 */
#include "community/Nickname.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <optional>

#include "community/ModerationStore.h"
#include "community/PenaltyNotice.h"
#include "community/PlayerId.h"
#include "community/ReceivedReports.h"
#include "engine/math/Random.h"
#include "engine/core/Reset.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/net/NetworkClient.h"
#include "engine/text/Utf16.h"

namespace Moderation {
namespace {

// Empty means nothing was chosen yet, which differs from a chosen empty name.
std::optional<std::string>& Chosen() {
  static std::optional<std::string> name;
  return name;
}

const bool registered = engine::OnReset([] { Chosen().reset(); });

// True for an empty text too. U16_NEXT reads whole code points and moves `i` on itself.
bool IsBlank(std::string_view text) {
  const std::u16string units = engine::text::ToUtf16(text);
  for (size_t i = 0; i < units.size();) {
    UChar32 c;
    U16_NEXT(units.data(), i, units.size(), c);
    if (!u_isUWhiteSpace(c)) return false;
  }
  return true;
}

}  // namespace

std::string Nickname::Saved() {
  std::string name = engine::PlayerPrefs::GetString(PrefsKey);
  if (IsBlank(name)) {
    name = "Player " + std::to_string(engine::Random::Range(0, 99999));
    ModerationStore::WriteText(PrefsKey, name);
  }
  return name;
}

std::string Nickname::Placeholder() {
  // A broken translation is logged by the localisation and shown unformatted: still a neutral name.
  return engine::LocalizedPhrase(std::string(PenaltyNotice::Table), "Player number")
      .GetLocalizedString(Number(PlayerId::Local()));
}

int32_t Nickname::Number(std::string_view id) {
  uint32_t hash = 2166136261u;
  for (char16_t unit : engine::text::ToUtf16(id)) {
    hash ^= unit;
    hash *= 16777619u;
  }
  // The remainder is taken unsigned, so it is 0 to 8999 and the result 1000 to 9999; a hash of
  // 9001 gives 1001.
  return static_cast<int32_t>(hash % 9000u) + 1000;
}

void Nickname::Apply(std::string_view name) {
  // Remembered even during a penalty, so a later Reapply can restore it.
  Chosen() = std::string(name);
  if (ReceivedReports::IsPenalized(ReportCounter::Nickname)) {
    engine::net::NetworkClient::SetNickname(Placeholder());
  } else {
    engine::net::NetworkClient::SetNickname(name);
  }
}

void Nickname::Reapply() {
  // A copy: Apply replaces the remembered name.
  const std::string name = Chosen() ? *Chosen() : Saved();
  Apply(name);
}

}  // namespace Moderation
