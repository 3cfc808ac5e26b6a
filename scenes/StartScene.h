#pragma once

/// Builds the start scene's objects: the loading canvas with its bar and status line, the login
/// panel, the preview car's spot, the kept popup, and the loading stack with its loaders in chain order.
void BuildStartScene();
