// Feeds arbitrary bytes as format patterns (translations carry them) and as integer text from the
// sign-in plug-in: a malformed pattern may only be refused, never crash.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    (void)engine::Format(text, 2.4999998f, -9007199254740993.0, 41, "name", std::numeric_limits<float>::quiet_NaN());
  } catch (const std::invalid_argument&) {
  }
  std::tm time{};
  time.tm_year = 124;
  time.tm_mday = 29;
  time.tm_mon = 1;
  time.tm_hour = 13;
  for (const engine::Culture* culture : {&engine::Culture::Invariant(), engine::Culture::Find("ru")}) {
    try {
      (void)engine::FormatDateTime(time, text, *culture);
    } catch (const std::invalid_argument&) {
    }
  }
  (void)engine::ParseInt64(text);
  (void)engine::ParseInt32(text);
  return 0;
}
