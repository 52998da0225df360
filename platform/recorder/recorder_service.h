#pragma once
// The gameplay recorder: records runs, replays the last recording and shares it with the game's
// name and score attached.
//
// Implementations: VideoRecorderService (recorder_video/: an MP4 file on the desktop),
// OfflineRecorderService (never ready: every operation answers false) and FakeRecorderService (a
// test makes it ready and fires the events).
//
// Main thread only. Events go to the one listener from Poll(), never from inside a call, and never
// after the listener is cleared or the service is destroyed.
#include <functional>
#include <string>

#include "engine/render/render_types.h"

namespace platform {

struct RecorderEvent {
    enum class Kind { readyForRecording, uploadCompleted, recordingFailed };
    Kind kind = Kind::readyForRecording;
    bool ready = false;   ///< of readyForRecording
    std::string videoId;  ///< of uploadCompleted
    /// Of recordingFailed: why the recording stopped (a full disk, the encoder); nothing of it is kept.
    std::string message;
};

class RecorderService {
public:
    using Listener = std::function<void(const RecorderEvent&)>;
    virtual ~RecorderService() = default;

    /// The one listener of the events; an empty function clears it.
    virtual void SetListener(Listener listener) = 0;
    /// Whether this device can record at all.
    virtual bool IsSupported() const = 0;

    /// Each answers whether it did its work.
    virtual bool StartRecording() = 0;
    virtual bool StopRecording() = 0;
    virtual bool PauseRecording() = 0;
    virtual bool ResumeRecording() = 0;
    virtual bool IsRecording() const = 0;
    virtual bool IsPaused() const = 0;

    virtual bool TakeThumbnail() = 0;
    /// Where the thumbnail is drawn; valid while the renderer that made it keeps it.
    virtual void SetThumbnailTarget(engine::TextureId texture) = 0;
    virtual bool PlayLastRecording() = 0;
    /// Attached to the recording when it is shared ("name", "score").
    virtual void SetMetadata(const std::string& key, const std::string& value) = 0;
    virtual void SetMetadata(const std::string& key, float value) = 0;
    virtual bool ShowShareDialog() = 0;

    virtual void Poll() = 0;
};

}  // namespace platform
