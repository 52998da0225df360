/*
 * Turns a recipe into a finished clip of samples. Synthesize sizes the buffer with
 * SynthesizedSampleCount, has RenderNote add each note on top of what is already there, and last
 * applies the gain and the peak limit to the mix. One random generator, seeded by the recipe,
 * passes through the notes in order, so reordering notes changes their noise. AddMelody and
 * MidiToFrequency only help to build recipes and touch no samples.
 */
#include "engine/audio/synth.h"

#include "engine/core/check.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {

namespace {

constexpr double kTwoPi = 2.0 * 3.14159265358979323846;
constexpr float kPeakLimit = 0.95f;

// The release starts from the level reached at `duration`, not from the sustain level, so a note
// shorter than its attack and decay ends without a jump: with attack 0.1 and duration 0.05 it
// fades from 0.5.
float EnvelopeLevel(const Envelope& e, float duration, float t) {
    auto held = [&](float u) {
        if (u < e.attack) return e.attack > 0 ? u / e.attack : 1.0f;
        u -= e.attack;
        if (u < e.decay) return 1.0f - (1.0f - e.sustain) * (u / e.decay);
        return e.sustain;
    };
    if (t < 0) return 0.0f;
    if (t < duration) return held(t);
    const float releaseFrom = held(duration);
    const float r = t - duration;
    if (e.release <= 0 || r >= e.release) return 0.0f;
    return releaseFrom * (1.0f - r / e.release);
}

// A target of 0 or less means no glide. Halfway from 400 to 1100 this gives about 663
// exponentially and 750 linearly; a start of 0 falls back to the linear form, as the ratio would
// divide by it.
float Sweep(float from, float to, bool exponential, float fraction) {
    if (to <= 0) return from;
    if (exponential && from > 0) return from * std::pow(to / from, fraction);
    return from + (to - from) * fraction;
}

// Renders one note into `out` from sample `first` on; indices wrap when `wrap` is set.
void RenderNote(const SynthNote& note, std::vector<float>& out, bool wrap, Random& random) {
    const double rate = kAudioSampleRate;
    const float release = std::max(0.0f, note.envelope.release);
    const float total = std::max(0.0f, note.duration) + release;
    const auto first = static_cast<int64_t>(std::llround(static_cast<double>(note.start) * rate));
    const auto count = static_cast<int64_t>(std::ceil(static_cast<double>(total) * rate));
    const auto size = static_cast<int64_t>(out.size());
    if (size == 0) return;

    double phase = 0;  // in periods
    // Drawn whatever the wave, so each rendered note takes at least one value from the shared
    // generator.
    float noiseValue = random.Range(-1.0f, 1.0f);
    float low1 = 0, low2 = 0;
    for (int64_t i = 0; i < count; ++i) {
        int64_t index = first + i;
        if (wrap) {
            index %= size;
        } else if (index >= size) {
            break;
        }
        const float t = static_cast<float>(static_cast<double>(i) / rate);
        const float fraction = total > 0 ? t / total : 0.0f;
        float frequency = Sweep(note.frequency, note.endFrequency, note.exponentialSweep, fraction);
        if (note.vibratoRate > 0 && note.vibratoDepth != 0) {
            // Depth is in semitones, so 1.5 at the peak is an eighth of an octave, a factor of
            // about 1.09.
            const double wobble = std::sin(kTwoPi * note.vibratoRate * t) * note.vibratoDepth / 12.0;
            frequency *= static_cast<float>(std::pow(2.0, wobble));
        }
        const double before = phase;
        // Summing the phase step by step keeps the wave continuous while a glide or vibrato
        // changes the frequency.
        phase += frequency / rate;
        const double p = phase - std::floor(phase);

        float sample = 0;
        switch (note.wave) {
            case Waveform::sine: sample = static_cast<float>(std::sin(kTwoPi * p)); break;
            case Waveform::square: sample = p < note.dutyCycle ? 1.0f : -1.0f; break;
            case Waveform::saw: sample = static_cast<float>(2.0 * p - 1.0); break;
            case Waveform::triangle: sample = static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p); break;
            case Waveform::noise:
                // A new value is drawn when the phase enters another period; at or above the
                // sample rate that is every sample.
                if (std::floor(phase) != std::floor(before) || frequency >= rate) noiseValue = random.Range(-1.0f, 1.0f);
                sample = noiseValue;
                break;
        }
        if (note.lowPass > 0) {
            const float cutoff = Sweep(note.lowPass, note.lowPassEnd, true, fraction);
            // The cap at 0.45 of the sample rate keeps `a` at or below about 0.94.
            const auto a = static_cast<float>(1.0 - std::exp(-kTwoPi * std::min<double>(cutoff, rate * 0.45) / rate));
            // Two one-pole stages: a gentle 12 dB per octave slope.
            low1 += a * (sample - low1);
            low2 += a * (low1 - low2);
            sample = low2;
        }
        out[static_cast<size_t>(index)] += sample * note.volume * EnvelopeLevel(note.envelope, note.duration, t);
    }
}

}  // namespace

size_t SynthesizedSampleCount(const SynthRecipe& recipe) {
    float length = recipe.length;
    // Without a length the latest release end decides; a recipe with no notes gives 0 samples.
    if (length <= 0) {
        for (const SynthNote& n : recipe.notes) {
            length = std::max(length, n.start + std::max(0.0f, n.duration) + std::max(0.0f, n.envelope.release));
        }
    }
    return static_cast<size_t>(std::ceil(static_cast<double>(length) * kAudioSampleRate));
}

double SynthesizedLength(const SynthRecipe& recipe) {
    return static_cast<double>(SynthesizedSampleCount(recipe)) / kAudioSampleRate;
}

std::shared_ptr<const AudioClip> Synthesize(const SynthRecipe& recipe) {
    Check(!recipe.loop || recipe.length > 0, "a looping recipe needs a length");
    auto clip = std::make_shared<AudioClip>();
    clip->name = recipe.name;
    clip->samples.assign(SynthesizedSampleCount(recipe), 0.0f);

    Random random(recipe.seed);
    for (const SynthNote& note : recipe.notes) RenderNote(note, clip->samples, recipe.loop && recipe.length > 0, random);

    float peak = 0;
    for (float& s : clip->samples) {
        s *= recipe.gain;
        peak = std::max(peak, std::fabs(s));
    }
    // Only ever scales down: a peak of 1.9 halves every sample, while quieter mixes keep their
    // level.
    if (peak > kPeakLimit) {
        const float scale = kPeakLimit / peak;
        for (float& s : clip->samples) s *= scale;
    }
    return clip;
}

float MidiToFrequency(int midiNote) {
    return 440.0f * static_cast<float>(std::pow(2.0, (midiNote - 69) / 12.0));
}

float AddMelody(SynthRecipe& recipe, float start, float step, std::initializer_list<int> midiNotes,
                const SynthNote& voice) {
    float t = start;
    for (int midi : midiNotes) {
        if (midi >= 0) {
            SynthNote note = voice;
            note.start = t;
            note.frequency = MidiToFrequency(midi);
            // Keeps the voice's glide ratio: 440 to 880 becomes 660 to 1320.
            if (voice.endFrequency > 0 && voice.frequency > 0) note.endFrequency = voice.endFrequency * note.frequency / voice.frequency;
            recipe.notes.push_back(note);
        }
        t += step;
    }
    return t;
}

}  // namespace engine
