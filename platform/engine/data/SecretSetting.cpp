#include "engine/data/SecretSetting.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

namespace engine {

void ReportUnusableSecret(std::string_view owner, std::string_view key, std::size_t digits,
                          std::string_view consequence) {
  Debug::LogError(Format("[{0}] The setting \"{1}\" is missing or is not {2} hex digits; {3}.", owner, key,
                         digits, consequence));
}

}  // namespace engine
