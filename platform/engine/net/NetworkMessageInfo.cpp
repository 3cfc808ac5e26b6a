/*
 * Compares the sender with the view's current controller, testing for a view first.
 */
#include "engine/net/NetworkMessageInfo.h"

#include "engine/net/NetworkView.h"

namespace engine::net {

bool NetworkMessageInfo::FromController() const { return view && From(view->ControllerActorNr()); }

}  // namespace engine::net
