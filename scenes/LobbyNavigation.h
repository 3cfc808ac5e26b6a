#pragma once

namespace engine {
class GameObject;
}

/// The lobby's walk for a pad: the lobby's button bar along the bottom, the region picker down the
/// right, the room list (search field over the lines) or the creation panel in the middle; Cancel
/// goes back to the car selection. The password prompt takes the pad while it is open, and its
/// Cancel closes it.
void BuildLobbyNavigation(engine::GameObject* lobby);
