/*
 * Holds no state: each query and operation answers a constant false and each setter drops its
 * arguments, so calls may come in any order and leave nothing behind.
 */
#pragma once
// No recorder: not supported, never ready, every operation answers false and no event ever comes.
#include "platform/recorder/recorder_service.h"

namespace platform {

class OfflineRecorderService final : public RecorderService {
public:
    // The listener is destroyed when the call ends, so nothing it captured is kept alive by this
    // object.
    void SetListener(Listener) override {}
    bool IsSupported() const override { return false; }
    bool StartRecording() override { return false; }
    bool StopRecording() override { return false; }
    bool PauseRecording() override { return false; }
    bool ResumeRecording() override { return false; }
    bool IsRecording() const override { return false; }
    bool IsPaused() const override { return false; }
    bool TakeThumbnail() override { return false; }
    void SetThumbnailTarget(engine::TextureId) override {}
    bool PlayLastRecording() override { return false; }
    void SetMetadata(const std::string&, const std::string&) override {}
    void SetMetadata(const std::string&, float) override {}
    bool ShowShareDialog() override { return false; }
    void Poll() override {}
};

}  // namespace platform
