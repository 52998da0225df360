/*
 * Keeps a fixed pool of voices, each a clip with a fractional read position, and sums them into
 * one output buffer. Play fills a slot and returns a handle made of slot number and generation;
 * later calls on that voice go through Find, which turns a stale handle into null so that they
 * change nothing. Mix and Advance both step positions through Move, which wraps a looping voice
 * and ends a one-shot.
 */
#include "engine/audio/mixer.h"

#include "engine/core/check.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float ClampVolume(float v) { return std::clamp(v, 0.0f, 4.0f); }
// The floor of 0 keeps a voice from running backwards, which would give Mix a negative position to
// index with.
float ClampPitch(float p) { return std::clamp(p, 0.0f, 16.0f); }
}  // namespace

Mixer::Mixer(int voiceCount, int outputRate)
    : voices_(static_cast<size_t>(std::max(1, voiceCount))), outputRate_(outputRate > 0 ? outputRate : kAudioSampleRate) {
    // The initialisers above have already replaced bad arguments with usable ones, so a negative
    // count never becomes a huge vector size before this check runs.
    Check(voiceCount >= 1 && outputRate > 0, "Mixer needs a voice and a positive output rate");
}

VoiceHandle Mixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    // An empty clip would make Mix read a sample that isn't there and Move take a remainder by
    // zero, so it never gets a slot.
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return {};
    Voice* target = nullptr;
    for (Voice& v : voices_) {
        if (!v.playing) {
            target = &v;
            break;
        }
    }
    if (!target) {
        // Every voice busy: a one-shot sound is the one a listener misses least; music loops stay.
        for (bool oneShotsOnly : {true, false}) {
            for (Voice& v : voices_) {
                if (oneShotsOnly && v.loop) continue;
                if (!target || v.started < target->started) target = &v;
            }
            // With a loop started as number 5 and one-shots as 7 and 9, the first pass takes 7.
            // The second pass runs only when every voice loops, and takes the oldest.
            if (target) break;
        }
    }
    target->clip = std::move(clip);
    target->position = 0;
    target->volume = ClampVolume(params.volume);
    target->pitch = ClampPitch(params.pitch);
    target->loop = params.loop;
    target->group = params.group;
    target->playing = true;
    target->started = ++startCounter_;
    // The new generation makes handles to the slot's former sound stale. Zero is skipped on
    // wraparound because it is the value of a slot never used.
    if (++target->generation == 0) target->generation = 1;
    return VoiceHandle{static_cast<uint32_t>(target - voices_.data()), target->generation};
}

Mixer::Voice* Mixer::Find(VoiceHandle voice) {
    if (!voice.Valid() || voice.slot >= voices_.size()) return nullptr;
    Voice& v = voices_[voice.slot];
    return (v.generation == voice.generation && v.playing) ? &v : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceHandle voice) const { return const_cast<Mixer*>(this)->Find(voice); }

void Mixer::Stop(VoiceHandle voice) {
    if (Voice* v = Find(voice)) {
        v->playing = false;
        v->clip.reset();
    }
}

void Mixer::StopAll() {
    for (Voice& v : voices_) {
        v.playing = false;
        v.clip.reset();
    }
}

void Mixer::SetVolume(VoiceHandle voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = ClampVolume(volume);
}

void Mixer::SetPitch(VoiceHandle voice, float pitch) {
    if (Voice* v = Find(voice)) v->pitch = ClampPitch(pitch);
}

void Mixer::SetLoop(VoiceHandle voice, bool loop) {
    if (Voice* v = Find(voice)) v->loop = loop;
}

bool Mixer::IsPlaying(VoiceHandle voice) const { return Find(voice) != nullptr; }

void Mixer::SetMasterVolume(float volume) { masterVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void Mixer::SetGroupVolume(AudioGroup group, float volume) { groups_[Index(group)].volume = std::clamp(volume, 0.0f, 1.0f); }

void Mixer::SetGroupMuted(AudioGroup group, bool muted) { groups_[Index(group)].muted = muted; }

int Mixer::PlayingCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

void Mixer::Move(Voice& v, double clipSamples) {
    v.position += clipSamples;
    const auto length = static_cast<double>(v.clip->samples.size());
    if (v.position >= length) {
        if (v.loop) {
            // Keeps the overshoot so the loop stays in time: position 10.5 in a 10-sample clip
            // resumes at 0.5. A remainder also copes with Advance passing several lengths at once.
            v.position = std::fmod(v.position, length);
        } else {
            v.playing = false;
        }
    }
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + frames, 0.0f);
    for (Voice& v : voices_) {
        if (!v.playing) continue;
        const std::vector<float>& samples = v.clip->samples;
        const size_t length = samples.size();
        // Clip samples per output frame: a 22050 Hz clip at pitch 2 on a 44100 Hz output steps by
        // 1.
        const double step = static_cast<double>(v.pitch) * v.clip->sampleRate / outputRate_;
        const float gain = v.volume * groups_[Index(v.group)].Gain();
        // Move clears `playing` when a one-shot ends, which leaves the loop before the index can
        // pass the last sample.
        for (int i = 0; i < frames && v.playing; ++i) {
            const auto index = static_cast<size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(index));
            const float s0 = samples[index];
            // Past the last sample a loop blends into its first one, avoiding a jump at the seam;
            // a one-shot blends towards silence.
            const float s1 = index + 1 < length ? samples[index + 1] : (v.loop ? samples[0] : 0.0f);
            out[i] += (s0 + (s1 - s0) * frac) * gain;
            Move(v, step);
        }
    }
    // Clamping waits for the full sum: 0.8 + 0.7 at master volume 0.5 comes out as 0.75, where
    // clamping first would give 0.5.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i] * masterVolume_, -1.0f, 1.0f);
}

void Mixer::Advance(double seconds) {
    if (seconds <= 0) return;
    for (Voice& v : voices_) {
        if (v.playing) Move(v, seconds * v.clip->sampleRate * static_cast<double>(v.pitch));
    }
}

}  // namespace engine
