#pragma once

#include <string>
#include <string_view>

/// Masks credentials in a server answer before it is logged: the values (strings, numbers and
/// arrays) of members whose name holds "token", "jwt", "secret" or "password" (any case), with
/// double or single quotes and in documents carried escaped inside strings; the credential after
/// "Bearer "; and any text shaped like a JSON web token. Everything else is kept, so the line
/// still says what went wrong.
class SecretRedactor {
 public:
  static constexpr std::string_view kMask = "***";

  static std::string Redact(std::string_view text);
};
