#pragma once
// How the game's process ends once its work is done and written: at once, leaving its memory,
// threads, window and open files to the system. Taking the world, the content and the window
// apart object by object costs more than building the first scene did, and nothing in them has
// anything left to write. Sanitizer builds take everything apart as usual, for their leak check.

/// Whether the process ends by returning from main, destroying everything (sanitizer builds),
/// rather than through EndProcessNow.
bool TakesDownAtExit();

/// Flushes stdout and stderr and ends the process with `code` at once: no destructor and no exit
/// handler runs. Whatever must reach the disk or the network must be written and closed before.
[[noreturn]] void EndProcessNow(int code);
