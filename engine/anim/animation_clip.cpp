#include "engine/anim/animation_clip.h"

#include "engine/core/check.h"

#include <algorithm>

namespace engine {

const BoneTrack* AnimationClip::Track(std::string_view bone) const {
    for (const BoneTrack& t : tracks)
        if (t.bone == bone) return &t;
    return nullptr;
}

Vec3 SampleKeys(const std::vector<Vec3Key>& keys, float time) {
    if (!Check(!keys.empty(), "SampleKeys needs at least one key")) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key after `time`; the one before it exists because time is above the first key's.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Vec3Key& k) { return t < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float t = span > 0 ? (time - prev->time) / span : 1.0f;
    return Lerp(prev->value, next->value, t);
}

}  // namespace engine
