#pragma once

#include <functional>

namespace engine {

/// Registers a function that returns some static state to its clean start. Returns true so it
/// can initialise a namespace-scope constant: `const bool registered = engine::OnReset(...)`.
bool OnReset(std::function<void()> reset);

/// Returns every registered static of the platform and the game to a clean state, newest
/// registration first (the game resets before the platform it sits on).
void ResetAll();

}  // namespace engine
