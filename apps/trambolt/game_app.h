#pragma once
// Runs the game: opens the saved data, loads the content, builds the first scene and runs frames
// until the window closes or a --frames / --seconds limit is reached.
#include <string>

#include "apps/trambolt/options.h"

/// Returns the process exit status: 0 on a normal stop, 2 on broken content or a start-up failure,
/// 3 at the end of a headless run whose saves were still failing (the run's progress is lost),
/// 4 when another copy of the game holds the data folder (engine::DataFolderLock).
int RunGame(const GameOptions& options);
