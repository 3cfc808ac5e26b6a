#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "tuning/CarFindComponent.h"

/// The tuner a car part registers with: cached once found, looked up again on every call while
/// none is (no car, or no tuner of that name yet).
template <class Tuner, class Matches>
Tuner* FindDetailTuner(const engine::Component& detail, engine::Ref<Tuner>& cache, Matches matches) {
  if (cache) return cache.get();
  auto candidates = CarFindComponent::FindCarComponents<Tuner>(*detail.gameObject());
  if (!candidates) return nullptr;
  for (Tuner* tuner : *candidates) {
    if (matches(*tuner)) {
      cache = tuner;
      return tuner;
    }
  }
  return nullptr;
}

/// Removes a detail (and any that are gone) from a tuner's list.
template <class Detail>
void RemoveDetail(std::vector<engine::Ref<Detail>>& details, const Detail* detail) {
  std::erase_if(details, [&](const engine::Ref<Detail>& d) { return !d || d.get() == detail; });
}
