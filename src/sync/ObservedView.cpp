/*
 * Adds the component to the view's observed list unless that very object is already there, then
 * overwrites the view's synchronization mode in either case.
 */
#include "sync/ObservedView.h"

#include <algorithm>

void ObservedView::Observe(engine::net::NetworkView& view, engine::Component& component,
                           engine::net::ViewSynchronization synchronization) {
  bool observed = std::any_of(view.observed.begin(), view.observed.end(),
                              [&component](const engine::Ref<engine::Component>& c) { return c.get() == &component; });
  if (!observed) view.observed.emplace_back(&component);
  view.synchronization = synchronization;
}
