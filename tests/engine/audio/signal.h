#pragma once
// Small measurements on mixed or synthesised samples.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::test {

/// Upward zero crossings: one per period of a tone.
inline int RisingCrossings(const float* samples, size_t count) {
    int crossings = 0;
    for (size_t i = 1; i < count; ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0;
    return crossings;
}
inline int RisingCrossings(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    return from < to ? RisingCrossings(s.data() + from, to - from) : 0;
}

inline float Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

/// A clip holding one value throughout, so sums of voices can be read off directly.
inline std::shared_ptr<const AudioClip> ConstantClip(float value, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "constant";
    clip->samples.assign(static_cast<size_t>(seconds * kAudioSampleRate), value);
    return clip;
}

}  // namespace engine::test
