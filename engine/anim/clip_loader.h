#pragma once
// Clips authored as JSON under the content folder's clips/ (content/clips/README.md describes the
// bones the game's clips use). One file holds any number of clips:
//
//   {"clips": [
//     {"name": "runNormal", "length": 1.0, "loop": true,
//      "events": [{"time": 0.5, "message": "FootDown"}],
//      "tracks": [
//        {"bone": "LegL", "rotation": [[0, [-35, 0, 0]], [0.5, [35, 0, 0]], [1.0, [-35, 0, 0]]]},
//        {"bone": "Hips", "position": [[0, [0, 0.95, 0]], [0.25, [0, 1.0, 0]]],
//                         "scale": [[0, [1, 1, 1]]]}
//      ]}
//   ]}
//
// A key is [time, [x, y, z]]: seconds from the start, then the local position, the local rotation in
// Euler degrees or the local scale. "loop" (default false) and "events" (default none) are optional;
// a track needs at least one of "position", "rotation", "scale".
//
// Reading is strict: unknown fields, a missing or non-positive length, a key outside 0..length, key
// times that do not increase, a bone named twice in a clip, or a clip name used twice (in one file or
// across files) fail with a message naming the file, the clip and the track. So do the limits: a
// length of at most 3600 s, 256 tracks, 4096 keys per channel, 256 events, key values within
// +-1e6, and the file limits of engine/core/content_text.h.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

/// Parses one clip file's text into `out` (appended). `fileName` only names the source in messages.
bool ParseClips(const std::string& text, const std::string& fileName, std::vector<AnimationClip>& out,
                std::string& error);

/// Reads every *.json file under `folder` (recursively, in path order) and registers each clip in
/// AssetRegistry::Global() as kind "clip" under its name. Call it before building scenes that name
/// clips. On an error nothing is registered and `error` names the file ("clips/hero.json: ..."), the
/// clip and the track. The clips are kept for the whole process; loading a name again updates that
/// clip in place, so pointers held by players stay valid (a player of a reloaded clip should call
/// RebindBones).
bool LoadClips(const std::filesystem::path& folder, std::string& error);

}  // namespace engine
