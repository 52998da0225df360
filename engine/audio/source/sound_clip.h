#pragma once
// A named sound as the scene refers to it: its length, and the samples when a mixer plays it.
#include <memory>
#include <string>

namespace engine {

struct AudioClip;  // the mixer's sample data (engine/audio)

struct SoundClip {
    static constexpr std::string_view kAssetKind = "sound";
    std::string name;
    float length = 0;  ///< seconds at pitch 1
    std::shared_ptr<const AudioClip> samples;  ///< null in headless runs without a mixer
};

}  // namespace engine
