#pragma once
// A sound as mono float samples in [-1, 1]. Clips are immutable once built and shared between voices
// (std::shared_ptr<const AudioClip>), so a voice keeps its clip alive while it plays.
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Every clip the engine builds, and the mixer's output, run at this rate.
inline constexpr int kAudioSampleRate = 44100;

struct AudioClip {
    /// Content refers to clips by name (the game checks for a clip named "EatCoin", for instance).
    std::string name;
    int sampleRate = kAudioSampleRate;
    std::vector<float> samples;

    /// Length in seconds.
    double Length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

/// A clip of `seconds` of a sine tone, handy for tests and placeholders.
std::shared_ptr<const AudioClip> MakeToneClip(std::string name, float frequency, double seconds, float amplitude = 0.5f);

}  // namespace engine
