#pragma once

#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/CancellationToken.h"

namespace WindshieldEffects {

/// Ends at the next begin-camera notification, inside it; cancelled when the token is first.
engine::AsyncTask<void> DropletsRenderWait(engine::CancellationToken token);

}  // namespace WindshieldEffects
