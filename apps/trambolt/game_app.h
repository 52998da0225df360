#pragma once
// Runs the game: opens the saved data, loads the content, builds the first scene and runs frames
// until the window closes or a --frames / --seconds limit is reached.
#include <string>

#include "apps/trambolt/options.h"

/// Returns the process exit status: 0 on a normal stop, 2 on broken content or a start-up failure,
/// 3 at the end of a headless run whose saves were still failing (the run's progress is lost),
/// 4 when another copy of the game holds the data folder (engine::DataFolderLock).
/// After a run that got to its end, the process ends inside (EndProcessNow, process_end.h), except
/// in builds that take everything down at exit.
int RunGame(const GameOptions& options);
