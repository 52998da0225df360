#pragma once
// Animation clips: keyframe tracks on named bones, the asset kind "clip". Content refers to a clip by
// its name (clip_loader.h reads them from the content folder); a clip player (clip_player.h) samples
// them onto the bones under its object.
//
// A track animates one bone's local position, local rotation (Euler degrees, applied Z, then X, then
// Y) and local scale, each by its own list of keys. Between two keys the value is interpolated
// linearly (rotations component by component in degrees); before the first key a channel holds the
// first value and after the last key the last value. A channel without keys is not animated.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Vec3Key {
    float time = 0;  ///< seconds from the start of the clip, 0..length
    Vec3 value;
};

struct BoneTrack {
    std::string bone;               ///< name of the bone object, searched under the player's object
    std::vector<Vec3Key> position;  ///< local position; times increase strictly
    std::vector<Vec3Key> rotation;  ///< local Euler angles, degrees
    std::vector<Vec3Key> scale;     ///< local scale
};

/// A message sent by name to the player's object when the play head passes `time`.
struct ClipEvent {
    float time = 0;  ///< seconds, 0..length
    std::string message;
};

struct AnimationClip {
    static constexpr std::string_view kAssetKind = "clip";
    std::string name;
    float length = 0;  ///< seconds at speed 1; above 0
    /// The wrap mode a player's state of this clip starts with: loop, or once (stop at the end).
    bool loop = false;
    std::vector<BoneTrack> tracks;  ///< at most one per bone
    std::vector<ClipEvent> events;  ///< in time order

    /// The track of that bone, or null.
    const BoneTrack* Track(std::string_view bone) const;
};

/// The value of a channel at `time` (see the header comment). `keys` must not be empty.
Vec3 SampleKeys(const std::vector<Vec3Key>& keys, float time);

}  // namespace engine
