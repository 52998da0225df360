#pragma once
// Our small synthesiser: a recipe is a list of notes (oscillator, pitch sweep, ADSR envelope, low-pass
// filter) placed in time; the notes are layered into one clip. Recipes are plain data so content can
// describe them; synth_recipes.h has the stock ones. Synthesis is deterministic: one recipe always
// gives the same samples.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

/// noise is white noise re-drawn `frequency` times a second (held between draws), so a low frequency
/// gives a rumble and a high one a hiss.
enum class Waveform { sine, square, saw, triangle, noise };

/// Times in seconds, sustain as a level in [0, 1]. Attack rises from 0 to 1, decay falls to the
/// sustain level, which holds until the note's duration ends; release then falls to 0.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

struct SynthNote {
    /// Seconds from the start of the clip.
    float start = 0.0f;
    /// Seconds from the start of the note to the start of its release.
    float duration = 0.1f;
    Waveform wave = Waveform::sine;
    /// Pitch in Hz at the start; with endFrequency > 0 the pitch glides to endFrequency over the whole
    /// note (duration + release), exponentially (even in musical steps) or linearly.
    float frequency = 440.0f;
    float endFrequency = 0.0f;
    bool exponentialSweep = true;
    /// Peak amplitude of this note before the recipe's gain.
    float volume = 0.5f;
    Envelope envelope;
    /// Fraction of each period a square wave is high.
    float dutyCycle = 0.5f;
    /// Pitch wobble: rate in Hz, depth in semitones either way.
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;
    /// Low-pass cutoff in Hz (0: no filter), gliding to lowPassEnd (0: stays) over the note.
    float lowPass = 0.0f;
    float lowPassEnd = 0.0f;
};

struct SynthRecipe {
    /// Becomes the clip's name.
    std::string name;
    std::vector<SynthNote> notes;
    /// Clip length in seconds; 0 means until the last note has released.
    float length = 0.0f;
    /// For looping clips (needs length > 0): sound that runs past the end wraps to the start, so the
    /// clip repeats without a seam.
    bool loop = false;
    /// Applied to the layered notes; a result that would still peak above 0.95 is scaled down to it.
    float gain = 1.0f;
    /// Seeds the noise.
    uint32_t seed = 1;
};

std::shared_ptr<const AudioClip> Synthesize(const SynthRecipe& recipe);

/// How many samples Synthesize(recipe) makes, worked out from the recipe alone (no synthesis).
size_t SynthesizedSampleCount(const SynthRecipe& recipe);
/// Synthesize(recipe)->Length(), worked out from the recipe alone (no synthesis).
double SynthesizedLength(const SynthRecipe& recipe);

/// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
float MidiToFrequency(int midiNote);

/// Appends one note per entry, `step` seconds apart from `start`, each a copy of `voice` with the
/// entry's pitch (MIDI note numbers; a negative entry is a rest). Returns the time after the last step.
float AddMelody(SynthRecipe& recipe, float start, float step, std::initializer_list<int> midiNotes,
                const SynthNote& voice);

}  // namespace engine
