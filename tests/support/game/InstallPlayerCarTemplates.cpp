// Linked into every game test: catalogue cars are built as the program builds them, by the scene
// builders' templates, installed once for the process (a reset keeps them).
#include "PlayerCarTemplates.h"

namespace {

const bool installed = (PlayerCarTemplates::Install(), true);

}  // namespace
