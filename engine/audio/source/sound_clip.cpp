/*
 * Holds a sound either as a recipe rendered on demand or as samples given outright; setting one
 * drops the other.
 */
#include "engine/audio/source/sound_clip.h"

#include <atomic>
#include <mutex>

#include "engine/audio/synth.h"

namespace engine {

// The once_flag and the atomic can't be copied, so they live behind a shared pointer, which keeps
// SoundClip itself copyable.
struct SoundClip::Synthesis {
    explicit Synthesis(SynthRecipe r) : recipe(std::move(r)) {}
    SynthRecipe recipe;
    std::once_flag once;
    std::shared_ptr<const AudioClip> samples;
    std::atomic<bool> made{false};
};

void SoundClip::SetRecipe(SynthRecipe recipe) {
    // Has to read the recipe before the next line moves it away.
    length = static_cast<float>(SynthesizedLength(recipe));
    synthesis_ = std::make_shared<Synthesis>(std::move(recipe));
    samples_.reset();
}

void SoundClip::SetSamples(std::shared_ptr<const AudioClip> samples) {
    synthesis_.reset();
    samples_ = std::move(samples);
    length = samples_ ? static_cast<float>(samples_->Length()) : 0.0f;
}

std::shared_ptr<const AudioClip> SoundClip::Samples() const {
    if (!synthesis_) return samples_;
    Synthesis& s = *synthesis_;
    std::call_once(s.once, [&s] {
        s.samples = Synthesize(s.recipe);
        // Pairs with the acquire load in HasSamples, which can thus answer without waiting for a
        // synthesis under way.
        s.made.store(true, std::memory_order_release);
    });
    return s.samples;
}

bool SoundClip::HasSamples() const {
    return synthesis_ ? synthesis_->made.load(std::memory_order_acquire) : samples_ != nullptr;
}

}  // namespace engine
