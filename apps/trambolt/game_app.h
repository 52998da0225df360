#pragma once
// Runs the game: opens the saved data, loads the content, builds the first scene and runs frames
// until the window closes or a --frames / --seconds limit is reached.
#include <string>

#include "apps/trambolt/options.h"

/// Returns the process exit status: 0 on a normal stop, 2 on broken content or a start-up failure.
int RunGame(const GameOptions& options);
