#pragma once
// The options' files and folders, checked before anything starts, so that a mistyped path stops the
// game at once instead of after the whole run.
#include <string>

#include "apps/trambolt/options.h"

/// True when every path the options name can be used:
///   --data-dir      a folder, or nothing yet (it is made)
///   --state-json,   a file (or nothing yet) in an existing folder the game may write to, never a
///   --screenshot,   folder nor anything but a regular file
///   --record
///   --script        a readable regular file
///   --content       a folder
///   --scene         a scene file (scenes/<NAME>.json) in the content folder (--content, else the
///                   default one)
/// Otherwise false with `error` set to one line that begins with the option ("--script: ...").
bool CheckOptionPaths(const GameOptions& options, std::string& error);
