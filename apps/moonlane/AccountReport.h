#pragma once

#include <string>

/// What the account holds, as the menu would show it across launches: balance, owned cars,
/// the selected car, the distance driven in all and each mode's best score.
std::string AccountReport();
