#pragma once

#include <string>

/// The menu's side panels as the player sees them: the tasks button, the money offer, the community
/// links with their badges, which kinds of customisation the shown car offers and its ratings.
std::string MenuReport();
