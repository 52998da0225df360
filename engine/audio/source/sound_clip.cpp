#include "engine/audio/source/sound_clip.h"

#include "engine/audio/synth.h"

namespace engine {

void SoundClip::SetRecipe(SynthRecipe recipe) {
    length = static_cast<float>(SynthesizedLength(recipe));
    recipe_ = std::make_shared<const SynthRecipe>(std::move(recipe));
    samples_.reset();
}

void SoundClip::SetSamples(std::shared_ptr<const AudioClip> samples) {
    recipe_.reset();
    samples_ = std::move(samples);
    length = samples_ ? static_cast<float>(samples_->Length()) : 0.0f;
}

std::shared_ptr<const AudioClip> SoundClip::Samples() const {
    if (!samples_ && recipe_) samples_ = Synthesize(*recipe_);
    return samples_;
}

}  // namespace engine
