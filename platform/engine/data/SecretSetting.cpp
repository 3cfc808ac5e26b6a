/*
 * Logs one error under the owner's category; the value is not among the parameters, so the message
 * cannot contain it.
 */
#include "engine/data/SecretSetting.h"

#include "engine/core/Format.h"
#include "engine/core/LogCategory.h"

namespace engine {

void ReportUnusableSecret(std::string_view owner, std::string_view key, std::size_t digits,
                          std::string_view consequence) {
  LogCategory(owner).Error(
      Format("The setting \"{0}\" is missing or is not {1} hex digits; {2}.", key, digits, consequence));
}

}  // namespace engine
