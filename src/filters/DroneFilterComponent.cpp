/*
 * Looks a parameter up by its stored name, first turning an earlier name into the current one,
 * then pairing names with parameters by position.
 */
#include "filters/DroneFilterComponent.h"

engine::render::VolumeParameterBase* DroneFilterComponent::FindParameter(std::string_view name) {
  std::string wanted(name);
  for (const auto& [former, current] : formerNames())
    if (former == wanted) wanted = current;
  const std::vector<std::string> names = parameterNames();
  std::vector<engine::render::VolumeParameterBase*> params = parameters();
  for (size_t i = 0; i < names.size() && i < params.size(); ++i)
    if (names[i] == wanted) return params[i];
  return nullptr;
}
