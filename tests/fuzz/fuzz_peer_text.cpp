// Feeds arbitrary bytes to what handles text typed by other players and answers from outside:
// the text filter, the display cleaning of names and chat lines, and the sign-in callback.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "backend/AuthManager.h"
#include "backend/Server.h"
#include "community/TextFilter.h"
#include "community/UserText.h"
#include "engine/core/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = (engine::Debug::SilenceSink(), true);
  (void)silenced;
  std::string_view text(reinterpret_cast<const char*>(data), size);

  (void)Censorship::TextFilter::Check(text);
  (void)Censorship::TextFilter::Censor(text);
  (void)Censorship::UserText::ForDisplay(text, 14);
  (void)Censorship::UserText::ForDisplay(text, 120);
  (void)Censorship::UserText::Clean(text, 32);
  (void)Censorship::UserText::EscapeRichText(text);

  (void)Server::Instance().AuthManager().HandleAuthResponse(text);
  return 0;
}
