/*
 * Renders a sine tone into a new clip by computing the wave at each sample's time.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {

std::shared_ptr<const AudioClip> MakeToneClip(std::string name, float frequency, double seconds, float amplitude) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    // Rounds to the nearest whole sample, so 0.5 s gives 22050; 0 s gives an empty clip, which
    // Mixer::Play refuses.
    const auto count = static_cast<size_t>(std::llround(seconds * kAudioSampleRate));
    clip->samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kAudioSampleRate;
        clip->samples[i] = amplitude * static_cast<float>(std::sin(2.0 * static_cast<double>(kPi) * frequency * t));
    }
    return clip;
}

}  // namespace engine
