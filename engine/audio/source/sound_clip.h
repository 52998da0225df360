#pragma once
// A named sound as the scene refers to it: its length, and the samples when a mixer plays it.
//
// A clip made from a synthesiser recipe knows its length at once but synthesises its samples only
// when they are first asked for (a mixer starting it), so a run that plays nothing synthesises
// nothing.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

struct AudioClip;   // the mixer's sample data (engine/audio)
struct SynthRecipe;  // engine/audio/synth.h

class SoundClip {
public:
    static constexpr std::string_view kAssetKind = "sound";

    SoundClip() = default;
    /// A clip of that name and length in seconds, with no samples (a headless stand-in).
    SoundClip(std::string clipName, float seconds) : name(std::move(clipName)), length(seconds) {}

    std::string name;
    float length = 0;  ///< seconds at pitch 1

    /// Makes the clip the recipe's sound: `length` becomes the length Synthesize(recipe) gives,
    /// worked out without synthesising; the samples are synthesised on the first Samples() call.
    /// Drops any samples the clip had.
    void SetRecipe(SynthRecipe recipe);
    /// Gives the clip these samples; `length` becomes theirs (0 for null). Drops any recipe.
    void SetSamples(std::shared_ptr<const AudioClip> samples);

    /// The samples: those given, or the recipe's, synthesised by the first call and kept until exit.
    /// Null when the clip has neither. Any thread: a second caller waits for the synthesis under
    /// way rather than starting another (a thread may synthesise ahead of the game's first use).
    std::shared_ptr<const AudioClip> Samples() const;
    /// True once there are samples in memory (given, or synthesised by a Samples() call).
    bool HasSamples() const;

private:
    struct Synthesis;  // the recipe and, once made, its samples; shared by copies of the clip
    std::shared_ptr<Synthesis> synthesis_;
    std::shared_ptr<const AudioClip> samples_;  // given ones
};

}  // namespace engine
