#pragma once
// A recorder a test drives. Once `ready`, it behaves like a device recorder: start records, pause
// and resume only while recording (paused), stop while recording or paused; before that every
// operation answers false. The test fires the events by hand and reads what the game asked.
#include <map>
#include <string>
#include <variant>

#include "platform/common/listener_slot.h"
#include "platform/recorder/recorder_service.h"

namespace platform {

class FakeRecorderService final : public RecorderService {
public:
    void SetListener(Listener listener) override { listener_.Set(std::move(listener)); }
    bool IsSupported() const override { return supported; }
    bool StartRecording() override;
    bool StopRecording() override;
    bool PauseRecording() override;
    bool ResumeRecording() override;
    bool IsRecording() const override { return recording_ && !paused_; }
    bool IsPaused() const override { return paused_; }
    bool TakeThumbnail() override;
    void SetThumbnailTarget(engine::TextureId texture) override { thumbnailTarget = texture; }
    bool PlayLastRecording() override;
    void SetMetadata(const std::string& key, const std::string& value) override { metadata[key] = value; }
    void SetMetadata(const std::string& key, float value) override { metadata[key] = value; }
    bool ShowShareDialog() override;
    void Poll() override {}

    /// Delivers `event` to the listener now, first taking `ready` from a readyForRecording event;
    /// false when there is no listener.
    bool Fire(const RecorderEvent& event);

    bool supported = true;
    bool ready = false;
    int recordingsMade = 0, thumbnails = 0, replays = 0, shareDialogs = 0;
    engine::TextureId thumbnailTarget;
    std::map<std::string, std::variant<std::string, float>> metadata;

private:
    ListenerSlot<RecorderEvent> listener_;
    bool recording_ = false;  // a recording is open, paused or not
    bool paused_ = false;
};

}  // namespace platform
