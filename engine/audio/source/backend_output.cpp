#include "engine/audio/source/backend_output.h"

namespace engine {

int BackendOutput::Start(const SoundClip& clip, float volume, float pitch, bool loop, AudioGroup group) {
    // A synthesised clip is made here, the first time a mixer plays it.
    std::shared_ptr<const AudioClip> samples = clip.Samples();
    if (!samples) return -1;
    // Finished one-shot voices are forgotten here, so the map stays small.
    std::erase_if(voices_, [&](const auto& entry) { return !backend_.IsPlaying(entry.second); });
    int id = next_++;
    voices_[id] = backend_.Play(std::move(samples), VoiceParams{volume, pitch, loop, group});
    return id;
}

void BackendOutput::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    backend_.Stop(it->second);
    voices_.erase(it);
}

void BackendOutput::Update(int voice, float volume, float pitch, bool loop) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    backend_.SetVolume(it->second, volume);
    backend_.SetPitch(it->second, pitch);
    backend_.SetLoop(it->second, loop);
}

}  // namespace engine
