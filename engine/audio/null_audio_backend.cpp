/*
 * Hands the clip on to the mixer, which picks its voice.
 */
#include "engine/audio/null_audio_backend.h"

namespace engine {

VoiceHandle NullAudioBackend::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    return mixer_.Play(std::move(clip), params);
}

}  // namespace engine
