/*
 * Forwards car count and load requests to two functions installed through Set, and offers no cars
 * while they are unset or after a reset.
 */
#include "startup/PreviewCarCatalogue.h"

#include <utility>

#include "core/Reset.h"

namespace {

struct CatalogueSeam {
  PreviewCarCatalogue::CountFn count;
  PreviewCarCatalogue::LoadFn load;
};

CatalogueSeam& Seam() {
  static CatalogueSeam seam;
  return seam;
}

const bool registered = engine::OnReset([] { Seam() = CatalogueSeam(); });

engine::AsyncTask<engine::PrefabRef> Nothing() { co_return nullptr; }

}  // namespace

void PreviewCarCatalogue::Set(CountFn count, LoadFn load) { Seam() = {std::move(count), std::move(load)}; }

int PreviewCarCatalogue::Count() { return Seam().count ? Seam().count() : 0; }

engine::AsyncTask<engine::PrefabRef> PreviewCarCatalogue::LoadCarAsync(int index, engine::CancellationToken ct) {
  // Each function is checked on its own, so Set may leave either one empty.
  if (!Seam().load) return Nothing();
  return Seam().load(index, std::move(ct));
}
