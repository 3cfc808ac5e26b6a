#pragma once

namespace PopupSystem {
class Popup;
}

/// The game's one popup: a hidden canvas with title, body, reward line and button row, which a pad
/// walks while it is shown. It is kept across scene loads; a copy made later removes itself.
PopupSystem::Popup* BuildPopup();
